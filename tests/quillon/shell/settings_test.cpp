// The settings file: defaults without it, what reading keeps and reports, and when and how it is written.
#include "quillon/shell/settings.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "quillon/input/gamepad.hpp"
#include "quillon/sortie/controls.hpp"
#include "support/built_catalogues.hpp"

namespace {

namespace fs = std::filesystem;
using quillon::shell::Settings;

// Each test writes a settings file into a folder of its own, loads it, asks for values or changes
// them, and then looks at the file and at what went to stderr. Settings keeps its state for the
// whole process, so a test starts from its own load and not from a new object. Messages are
// compared as text, which is why the language is fixed to English while a test runs. The tests
// after the first group add a check for unknown keys and use the same fixture.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("quillon-settings-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        path_ = folder_ / "settings.txt";
    }
    void TearDown() override {
        fs::remove_all(folder_);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next call reads it.
    void write(const std::string& text) const { std::ofstream(path_) << text; }
    std::string read() const {
        std::ifstream in(path_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Loads the file and gives what it reported on stderr.
    std::string load() const {
        // Captures do not nest: a test that wants what set or flag report has to start its own
        // after load has returned.
        testing::internal::CaptureStderr();
        Settings::load(path_.string());
        return testing::internal::GetCapturedStderr();
    }
    // Gives 0 for a file that cannot be looked up, and follows a symbolic link to its target.
    static ino_t inode(const fs::path& p) {
        struct stat st {};
        return stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    // Reads in binary so that line ends come back exactly as they are in the file.
    static std::string contentOf(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testsupport::LanguageForTest english_{"en"};
    fs::path folder_;
    fs::path path_;
};

TEST_F(SettingsTest, AMissingFileMeansTheDefaultsSilentlyAndIsNotCreatedByReading) {
    EXPECT_EQ(load(), "");
    EXPECT_FALSE(Settings::flag("mute", false));
    // Asking with both defaults shows that the caller's default is returned and not a fixed value.
    EXPECT_TRUE(Settings::flag("mute", true));
    EXPECT_EQ(Settings::find("mute"), nullptr);
    EXPECT_FALSE(fs::exists(path_));
    // The first choice creates the file, and it holds that choice alone, not a list of defaults.
    Settings::set("mute", "on");
    EXPECT_EQ(read(), "mute = on\n");
}

// What an editor leaves at the start of a file is no part of the first line, and stays on write.
TEST_F(SettingsTest, AByteOrderMarkFirstIsReadPastAndKept) {
    // The hex escape ends at the m, which is no hex digit. A key beginning with a letter from a to
    // f, such as autofire, would be swallowed by it.
    write("\xef\xbb\xbfmute = on\n");
    EXPECT_EQ(load(), "");
    EXPECT_TRUE(Settings::flag("mute", false));
    Settings::set("mute", "off");
    EXPECT_EQ(read(), "\xef\xbb\xbfmute = off\n");
}

TEST_F(SettingsTest, UnreadableLinesAreReportedOnceEachAndEverythingIsKeptOnWrite) {
    const std::string original =
        "# my settings\n"
        "\n"
        "  mute=off  \n"
        "colour scheme: dark\n"
        "future_option = 3\n"
        "= nothing\n"
        "autofire = maybe\n";
    write(original);
    const std::string warnings = load();
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 2) << warnings;
    EXPECT_NE(warnings.find(":4: "), std::string::npos) << warnings;
    EXPECT_NE(warnings.find(":6: "), std::string::npos) << warnings;
    EXPECT_FALSE(Settings::flag("mute", true));
    // No list of known keys was given to load, so an unknown key is stored like the others and can
    // be found.
    ASSERT_NE(Settings::find("future_option"), nullptr);
    EXPECT_EQ(*Settings::find("future_option"), "3");

    testing::internal::CaptureStderr();
    EXPECT_FALSE(Settings::flag("autofire", false));  // neither on nor off: the default, said once
    EXPECT_NE(testing::internal::GetCapturedStderr().find("autofire = maybe"), std::string::npos);

    // Only the value is replaced: the line without spaces around its equals sign keeps that form
    // and its outer blanks.
    Settings::set("mute", "on");
    Settings::set("autofire", "on");
    EXPECT_EQ(read(),
              "# my settings\n"
              "\n"
              "  mute=on  \n"
              "colour scheme: dark\n"
              "future_option = 3\n"
              "= nothing\n"
              "autofire = on\n");
}

TEST_F(SettingsTest, WrittenOnlyWhenAChoiceChangesByRenamingANewFileOverTheOld) {
    write("mute = on\n");
    load();
    const ino_t before = inode(path_);
    Settings::set("mute", "on");
    EXPECT_EQ(inode(path_), before) << "an unchanged choice leaves the file alone";
    Settings::set("mute", "off");
    // Old and new file exist side by side until the rename, so the new one cannot have the old
    // number. Writing into the old file would leave the number as it was.
    EXPECT_NE(inode(path_), before) << "a new file, renamed over the old one";
    EXPECT_EQ(read(), "mute = off\n");
    // The folder's entries are counted; the only one left may be the settings file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1) << "no temporary file";
}

TEST_F(SettingsTest, AFileThatCanNotBeWrittenIsReportedOnceAndTheChoiceStillHolds) {
    // The parent folder does not exist, so loading finds no file, which is no error, and only the
    // first attempt to write fails.
    const fs::path nowhere = folder_ / "no-such-folder" / "settings.txt";
    testing::internal::CaptureStderr();
    Settings::load(nowhere.string());
    Settings::set("mute", "on");
    // This value differs from the one before, so it is a real change, yet the failure is not
    // reported a second time.
    Settings::set("mute", "off");
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("cannot write " + nowhere.string()), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("the choice lasts for this run"), std::string::npos) << warnings;
    // The last choice, off, outweighs the default of true although nothing reached the disk.
    EXPECT_FALSE(Settings::flag("mute", true));
    EXPECT_FALSE(fs::exists(nowhere));
}


// M pressed (mute set to on) with each kind of settings file: only the mute line changes, as the
// player wrote it, in the file on the disk as it is by then.
TEST_F(SettingsTest, AChoiceChangesOnlyItsLineInTheFileAsItIsNow) {
    const std::string longLine(1 << 20, 'z');  // long, yet within what a settings file may hold
    struct Case {
        const char* name;
        // Empty for the case that starts without a file.
        std::function<void(const fs::path& folder)> before;  // writes folder/settings.txt and what it needs
        std::string editedWhileRunning;                      // written after loading, unless empty
        // Relative to the folder; it differs from settings.txt only where that is a link.
        const char* holding;                                 // the file that ends up holding the settings
        std::string expected;
        fs::perms mode;
        // A part of the one line expected; with "" stderr must stay empty.
        const char* warning;  // in what stderr got after the load, "" for nothing
    };
    // Gives a function that writes the text with the given permissions. Text and mode are captured
    // by value because the arguments are gone by the time the case runs.
    const auto file = [](const std::string& text, fs::perms mode = fs::perms(0644)) {
        return [text, mode](const fs::path& folder) {
            std::ofstream(folder / "settings.txt", std::ios::binary) << text;
            // Set after writing, because a file with mode 0444 could not be opened for writing by
            // an ordinary user, and set explicitly so that the umask has no say.
            fs::permissions(folder / "settings.txt", mode);
        };
    };
    // An added line takes the line end the file already uses, CRLF included, and a last line
    // without one is ended first. Where a key appears twice the later line counts, so only that
    // one is changed: on, off becomes on, on.
    const Case cases[] = {
        {"missing", nullptr, "", "settings.txt", "mute = on\n", fs::perms(0644), ""},
        {"the player's spacing and the other lines' form",
         file("\tmute=off\t\nautofire=on\n  pad.fire  =  button 7\n"), "", "settings.txt",
         "\tmute=on\t\nautofire=on\n  pad.fire  =  button 7\n", fs::perms(0644), ""},
        {"mode 600", file("mute = off\n", fs::perms(0600)), "", "settings.txt", "mute = on\n", fs::perms(0600), ""},
        {"symbolic link to another folder",
         [](const fs::path& folder) {
             fs::create_directories(folder / "dotfiles");
             std::ofstream(folder / "dotfiles" / "fukami.txt") << "# mine\nmute = off\n";
             fs::permissions(folder / "dotfiles" / "fukami.txt", fs::perms(0600));
             // The target is relative, so it is looked up from the folder that holds the link.
             fs::create_symlink("dotfiles/fukami.txt", folder / "settings.txt");
         },
         "", "dotfiles/fukami.txt", "# mine\nmute = on\n", fs::perms(0600), ""},
        {"read-only", file("mute = off\n", fs::perms(0444)), "", "settings.txt", "mute = off\n", fs::perms(0444),
         "the file is read-only (kept as it is); the choice lasts for this run"},
        {"CRLF", file("# c\r\nmute = off\r\nautofire=on\r\n"), "", "settings.txt", "# c\r\nmute = on\r\nautofire=on\r\n",
         fs::perms(0644), ""},
        {"CRLF without the key", file("autofire = on\r\n"), "", "settings.txt", "autofire = on\r\nmute = on\r\n",
         fs::perms(0644), ""},
        {"no line end at the end", file("autofire = on"), "", "settings.txt", "autofire = on\nmute = on\n",
         fs::perms(0644), ""},
        {"edited while running", file("mute = off\n"), "# added later\nautofire = on\nmute = off\n", "settings.txt",
         "# added later\nautofire = on\nmute = on\n", fs::perms(0644), ""},
        {"the last of two lines wins and is the one changed", file("mute = on\nmute = off\n"), "", "settings.txt",
         "mute = on\nmute = on\n", fs::perms(0644), ""},
        {"garbage", file("\x1b[31mred\xff\nmute = off\n" + longLine + "\n"), "", "settings.txt",
         "\x1b[31mred\xff\nmute = on\n" + longLine + "\n", fs::perms(0644), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the whole folder also clears links, subfolders and permissions left by the case
        // before.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        if (c.before) c.before(folder_);
        // Noted before the choice is written: renaming a new file over the link itself would turn
        // it into a plain file.
        const bool wasLink = fs::is_symlink(path_);
        load();
        // This text reaches the disk after the load, so it survives only if set reads the file
        // again before writing.
        if (!c.editedWhileRunning.empty()) write(c.editedWhileRunning);
        testing::internal::CaptureStderr();
        Settings::set("mute", "on");
        // The same choice once more changes nothing, so it must neither alter the file nor repeat
        // a warning.
        Settings::set("mute", "on");
        const std::string warnings = testing::internal::GetCapturedStderr();
        // Read from the file that should hold the settings and not through the link, so a copy
        // written in the wrong place is noticed.
        EXPECT_EQ(contentOf(folder_ / c.holding), c.expected);
        EXPECT_EQ(fs::status(folder_ / c.holding).permissions(), c.mode);
        EXPECT_EQ(fs::is_symlink(path_), wasLink);
        EXPECT_TRUE(Settings::flag("mute", false)) << "the choice holds for this run";
        if (*c.warning == '\0') {
            EXPECT_EQ(warnings, "");
        } else {
            EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
            EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
        }
    }
}

TEST_F(SettingsTest, UnreadableLinesAndValuesAreShownShortAndEscapedWithTheirLineNumber) {
    write("mute = off\n" + std::string(1 << 20, 'q') + "\n\x1b]0;title\x07\nautofire = \x1b[2J" + std::string(200, 'y') +
          "\npad.fire = button \xff\n");
    const std::string warnings = load();
    EXPECT_EQ(warnings, path_.string() + ":2: not a \"key = value\" line, ignored: " + std::string(80, 'q') + "...\n" +
                            path_.string() + ":3: not a \"key = value\" line, ignored: \\x1b]0;title\\x07\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Settings::flag("autofire", false));
    const std::string value = testing::internal::GetCapturedStderr();
    // The limit of 80 counts the text as shown, key and escapes included: 11 for "autofire = ", 4
    // for \x1b, 3 for [2J and 62 times y.
    EXPECT_EQ(value, path_.string() + ":4: autofire = \\x1b[2J" + std::string(62, 'y') +
                         "... is neither on nor off; the default (off) is kept\n");
    namespace controls = quillon::sortie::controls;
    // The actions must be known before the mapping is read, or pad.fire would not belong to any of
    // them.
    quillon::input::Gamepad::setActions(controls::padActions, controls::pad::count);
    testing::internal::CaptureStderr();
    quillon::input::Gamepad::loadMapping(Settings::source());
    const std::string pad = testing::internal::GetCapturedStderr();
    // Only the start of the message is fixed here: the place, the key and the escaped value.
    EXPECT_EQ(pad.rfind(path_.string() + ":5: pad.fire = button \\xff is not", 0), 0u) << pad;
    // The mapping is shared by the whole process, so the default is put back for later tests.
    quillon::input::Gamepad::defaultMapping();
}

}  // namespace

namespace {

// Compares exactly, so a key in another case does not count as known.
bool muteOrAutofire(std::string_view key) { return key == "mute" || key == "autofire"; }

TEST_F(SettingsTest, KeysTheProgramDoesNotReadAreReportedOnceEachWithTheirLine) {
    write("Mute = on\n# volume = 11\nvolume = 11\nmute = off\nautofire=on\nAUTOFIRE = on\n");
    testing::internal::CaptureStderr();
    Settings::load(path_.string(), {muteOrAutofire, "mute, autofire"});
    const std::string warnings = testing::internal::GetCapturedStderr();
    const std::string p = path_.string();
    // A key that would be known in lower case gets the hint about case; one that would not gets
    // the plain list.
    EXPECT_EQ(warnings, p + ":1: unknown key \"Mute\" (keys are lower case: mute, autofire)\n" +  //
                            p + ":3: unknown key \"volume\" (the keys are: mute, autofire)\n" +
                            p + ":6: unknown key \"AUTOFIRE\" (keys are lower case: mute, autofire)\n");
    // Left in the file, and not taken for the keys they look like.
    EXPECT_FALSE(Settings::flag("mute", true));
    EXPECT_TRUE(Settings::flag("autofire", false));
    Settings::set("mute", "on");
    EXPECT_EQ(read(), "Mute = on\n# volume = 11\nvolume = 11\nmute = on\nautofire=on\nAUTOFIRE = on\n");
}

TEST_F(SettingsTest, AFlagIsOnOrOffExactlyAndAnythingElseIsReportedOnce) {
    // Words that other programs take for on or off are refused here, and so are the right words in
    // another case.
    for (const char* value : {"yes", "no", "true", "false", "1", "0", "On", "OFF", "", "on off"}) {
        SCOPED_TRACE(value);
        write(std::string("\nmute = ") + value + "\n");
        // Loading again also lets the same key be reported anew for the next value.
        load();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Settings::flag("mute", true));
        // The message is not repeated, but the default given with this call is still the one
        // returned.
        EXPECT_FALSE(Settings::flag("mute", false));  // asked again: not said again
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  path_.string() + ":2: mute = " + value + " is neither on nor off; the default (on) is kept\n");
    }
}

}  // namespace
