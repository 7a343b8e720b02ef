// Where the player's files live in an installed build: the XDG folders, made on first use.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/player/playerfiles.hpp"
#include "util/exception.hpp"
#include "support/built_catalogues.hpp"
#include "support/scratch_folder.hpp"

namespace {

using namespace app;
using namespace app::player;
namespace fs = std::filesystem;

// A stand-in for getenv.
struct Environment {
    std::map<std::string, std::string> values;
    // The pointer leads into values, so it holds only while this Environment lives and the entry
    // is unchanged. A name with no entry gives nullptr, as an unset variable does, while one
    // stored as "" gives an empty string; the "unset" and "empty" cases below rest on that
    // difference.
    const char* operator()(const char* name) const {
        const auto found = values.find(name);
        return found == values.end() ? nullptr : found->second.c_str();
    }
};

// GoogleTest builds a new fixture for each test, so folders and files that one test makes are not
// there for the next.
class PlayerFilesTest : public ::testing::Test {
protected:
    // The tests compare messages with their English wording, so the language is fixed before the
    // test body runs.
    const testsupport::LanguageForTest english_{"en"};
    const testsupport::ScratchFolder folder_{"player-files"};
    // Taken from folder_, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    const fs::path home_ = folder_.path();
};

// Keeps the permission bits with setuid, setgid and sticky and drops the file type, so a folder
// whose st_mode is 040700 compares equal to 0700. When stat fails the expectation is recorded and
// the zeroed struct gives 0.
unsigned mode(const fs::path& path) {
    struct stat s {};
    EXPECT_EQ(stat(path.c_str(), &s), 0) << path;
    return s.st_mode & 07777;
}

// The two variables are judged apart: in "one of each" the config folder falls back to HOME while
// the data folder stays /d. HOME itself is needed only for a fallback, which is why "both set, no
// HOME" succeeds.
TEST_F(PlayerFilesTest, EachHomeVariableCountsOnlyWhenAbsolute) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        const char* config;  // the folders expected, "~" for HOME
        const char* data;
    };
    const Case cases[] = {
        {"both set", {{"HOME", "~"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_DATA_HOME", "/d"}}, "/c", "/d"},
        {"both set, no HOME", {{"XDG_CONFIG_HOME", "/c"}, {"XDG_DATA_HOME", "/d"}}, "/c", "/d"},
        {"unset", {{"HOME", "~"}}, "~/.config", "~/.local/share"},
        {"empty", {{"HOME", "~"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}}, "~/.config", "~/.local/share"},
        {"relative", {{"HOME", "~"}, {"XDG_CONFIG_HOME", "c"}, {"XDG_DATA_HOME", "./d"}}, "~/.config", "~/.local/share"},
        {"one of each", {{"HOME", "~"}, {"XDG_DATA_HOME", "/d"}}, "~/.config", "/d"},
    };
    // Works on a copy and replaces a leading "~" alone, so "/c" and the relative "c" pass
    // unchanged. An empty string is fine too: path[0] is then the terminating null character.
    const auto expand = [&](std::string path) {
        if (path[0] == '~') path.replace(0, 1, home_.string());
        return path;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Environment environment;
        for (const auto& [name, value] : c.environment) environment.values[name] = expand(value);
        const PlayerFiles files = xdgFiles(environment);
        // With "/c" and "/d" this expects /c/fukami/settings.txt, /d/fukami/save.txt and
        // /d/fukami/replays: settings go by the config folder, the save and the recordings by the
        // data folder.
        EXPECT_EQ(files.settings, expand(c.config) + "/fukami/settings.txt");
        EXPECT_EQ(files.save, expand(c.data) + "/fukami/save.txt");
        EXPECT_EQ(files.replays, expand(c.data) + "/fukami/replays");
    }
}

// The cast gives all three list elements the type const char*; a bare nullptr would leave the
// loop's list without a single type.
TEST_F(PlayerFilesTest, WithoutAnAbsoluteHomeThereIsNoFolderAndTheMessageSaysWhich) {
    for (const char* home : {"", "relative/home", static_cast<const char*>(nullptr)}) {
        Environment environment;
        // A null HOME is tested by leaving the entry out. The config folder is always absolute
        // here, so the data folder is the one without a base, and the message names XDG_DATA_HOME.
        if (home != nullptr) environment.values["HOME"] = home;
        environment.values["XDG_CONFIG_HOME"] = "/c";
        try {
            xdgFiles(environment);
            ADD_FAILURE() << "no failure for HOME " << (home != nullptr ? home : "unset");
        } catch (const util::Exception& e) {
            EXPECT_EQ(std::string(e.what()), "neither XDG_DATA_HOME nor HOME is an absolute path: no folder for the player's files");
        }
    }
}

// Here .config is there beforehand and everything else is missing, so one call shows both the mode
// of new folders and that an old one keeps its own.
TEST_F(PlayerFilesTest, MissingFoldersAreMadeForTheOwnerAloneAndExistingOnesKept) {
    fs::create_directory(home_ / ".config");
    // Set explicitly because the mode create_directory gives depends on the process's umask.
    fs::permissions(home_ / ".config", fs::perms(0755));
    const Environment environment{{{"HOME", home_.string()}}};
    std::ostringstream messages;
    const PlayerFiles files = readyXdgFiles(environment, messages);
    EXPECT_EQ(messages.str(), "");
    // The parents .local and .local/share count as well: each folder made on the way gets 0700,
    // not just the last one.
    for (const fs::path& made : {home_ / ".config/fukami", home_ / ".local", home_ / ".local/share", home_ / ".local/share/fukami"}) {
        EXPECT_EQ(mode(made), 0700u) << made;
    }
    EXPECT_EQ(mode(home_ / ".config"), 0755u);
    // Only the folders: the files come when the game writes them.
    EXPECT_TRUE(fs::is_empty(home_ / ".config/fukami"));
    EXPECT_TRUE(fs::is_empty(home_ / ".local/share/fukami"));
    EXPECT_EQ(files.save, (home_ / ".local/share/fukami/save.txt").string());
}

// A regular file stands where a parent folder is needed. The message has to give both the folder
// wanted, file/share/fukami, and the path in the way, file.
TEST_F(PlayerFilesTest, AFolderThatCantBeMadeIsNamed) {
    std::ofstream(home_ / "file") << "not a folder";
    const Environment environment{{{"HOME", home_.string()}, {"XDG_DATA_HOME", (home_ / "file/share").string()}}};
    std::ostringstream messages;
    try {
        readyXdgFiles(environment, messages);
        ADD_FAILURE() << "no failure";
    } catch (const util::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "cannot make the folder " + (home_ / "file/share/fukami").string() + ": " +
                                             (home_ / "file").string() + " is not a folder");
    }
}

// Folders are made below a HOME that is there, or below the parent of a folder an XDG variable
// names; a HOME that is gone is not made up, nor anything above what the variables name.
TEST_F(PlayerFilesTest, NoFolderIsMadeOutsideAHomeThatIsThereOrWhatTheVariablesName) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;  // "~" for the test's folder
        const char* missing;                             // the folder said not to exist
    };
    const Case cases[] = {
        {"HOME gone", {{"HOME", "~/gone/home"}}, "~/gone/home"},
        {"XDG_DATA_HOME below a folder that is gone", {{"HOME", "~"}, {"XDG_DATA_HOME", "~/gone/share"}}, "~/gone"},
        {"XDG_CONFIG_HOME below a folder that is gone", {{"HOME", "~"}, {"XDG_CONFIG_HOME", "~/gone/config/"}}, "~/gone"},
    };
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // "~/gone/home" becomes the scratch folder's path followed by "/gone/home"; a value without
    // the "~" is returned as it is.
    const auto real = [&](std::string value) { return value.rfind('~', 0) == 0 ? home_.string() + value.substr(1) : value; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Environment environment;
        for (const auto& [name, value] : c.environment) environment.values[name] = real(value);
        std::ostringstream messages;
        try {
            readyXdgFiles(environment, messages);
            ADD_FAILURE() << "no failure";
        } catch (const util::Exception& e) {
            // Only this part of the message is compared. For HOME the missing folder is HOME
            // itself, for an XDG variable it is the parent of the folder named. The slash ending
            // "~/gone/config/" must not shift that parent: it is still "~/gone".
            EXPECT_NE(std::string(e.what()).find(": " + real(c.missing) + " does not exist"), std::string::npos) << e.what();
        }
        // All the missing paths lie below "gone", so its absence shows that nothing was made
        // before the failure.
        EXPECT_FALSE(fs::exists(home_ / "gone"));
    }
    // What the variables name is made, its parent being there.
    const Environment named{{{"XDG_CONFIG_HOME", (home_ / "config").string()}, {"XDG_DATA_HOME", (home_ / "data/").string()}}};
    std::ostringstream messages;
    const PlayerFiles files = readyXdgFiles(named, messages);
    EXPECT_EQ(files.settings, (home_ / "config/fukami/settings.txt").string());
    EXPECT_TRUE(fs::is_directory(home_ / "config/fukami"));
    EXPECT_TRUE(fs::is_directory(home_ / "data/fukami"));
    EXPECT_EQ(mode(home_ / "config"), 0700u);
}

// The first call moves the files and reports it, the second finds nothing left and stays silent.
TEST_F(PlayerFilesTest, TheEarlierVersionsFilesMoveOnceWithOneLine) {
    const fs::path old = home_ / ".local/share/fukami/run";
    fs::create_directories(old / "replays");
    std::ofstream(old / "save.txt") << "gameclear";
    std::ofstream(old / "settings.txt") << "mute = on\n";
    std::ofstream(old / "replays/last.rep") << "FKRP";
    fs::create_directory_symlink("/usr/share/fukami/res", home_ / ".local/share/fukami/res");
    // Settings are sent to a folder outside .config, so the message must give each file its own
    // destination.
    const Environment environment{{{"HOME", home_.string()}, {"XDG_CONFIG_HOME", (home_ / "config").string()}}};

    std::ostringstream messages;
    const PlayerFiles files = readyXdgFiles(environment, messages);
    const std::string data = (home_ / ".local/share/fukami").string();
    // The caller's stream gets the program's name in front and a newline at the end;
    // movePreviousLayout's own text has neither.
    EXPECT_EQ(messages.str(), "fukami: the files of the earlier version moved from " + old.string() + ": save.txt to " +
                                  data + "/save.txt, settings.txt to " + (home_ / "config/fukami/settings.txt").string() +
                                  ", replays to " + data + "/replays\n");
    std::ifstream save(files.save);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(save), {}), "gameclear");
    EXPECT_TRUE(fs::exists(files.settings));
    EXPECT_TRUE(fs::exists(files.replays + "/last.rep"));
    // symlink_status looks at the link itself. Plain exists() follows it and would also be false
    // for a link that is still there but whose target is not.
    EXPECT_FALSE(fs::exists(fs::symlink_status(old.parent_path() / "res"))) << "no link into the installed files is left";
    EXPECT_FALSE(fs::exists(old));

    std::ostringstream again;
    readyXdgFiles(environment, again);
    EXPECT_EQ(again.str(), "");
}

}  // namespace
