// The safe write: every kind of target ends whole or untouched, with its mode and its links, no
// temporary file left behind, and two processes writing at once never mix their files.
#include "util/safefile.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "util/exception.hpp"
#include "support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Tells a file that cannot be opened from an empty one; the reading loop of the two-process
    // test relies on it.
    if (!in) return "<missing>";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& content, fs::perms mode = fs::perms(0644)) {
    std::ofstream(path, std::ios::binary) << content;
    // Set explicitly because the umask applies when the file is created: under 022 a mode of 664
    // could not come from creation alone.
    fs::permissions(path, mode);
}

// status follows symbolic links, so for a link this is the mode of the file it leads to.
fs::perms modeOf(const fs::path& path) { return fs::status(path).permissions(); }

// Every name in the folder, hidden ones included: a temporary file left behind shows here.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class SafeFileTest : public ::testing::Test {
protected:
    // The umask belongs to the whole process, so it is fixed for the test and put back afterwards.
    // With 022 a new file asked for as 666 gets 644, the mode the cases expect.
    void SetUp() override { savedMask_ = umask(022); }
    void TearDown() override { umask(savedMask_); }

    // Declared before root_, which is initialised from it; members are initialised in order of
    // declaration.
    const testsupport::ScratchFolder folder_{"safefile"};
    const fs::path root_ = folder_.path();
    mode_t savedMask_ = 0;
};

TEST_F(SafeFileTest, EachKindOfTargetIsReplacedWholeOrRefusedAndKept) {
    struct Case {
        const char* name;
        // Left empty for the new-file case, which is why the loop tests it before calling.
        std::function<void(const fs::path& root)> before;  // makes root/target and whatever it needs
        const char* refusal;                               // in the message; nullptr: written
        // nullptr where no regular file exists before or after; the content and mode checks are
        // then skipped.
        const char* fileHolding;                           // relative to root: where the content ends up
        fs::perms mode;                                    // of that file afterwards
    };
    const Case cases[] = {
        {"new file, mode from the umask", nullptr, nullptr, "target", fs::perms(0644)},
        {"existing file keeps mode 600",
         [](const fs::path& r) { writeFile(r / "target", "old", fs::perms(0600)); }, nullptr, "target", fs::perms(0600)},
        {"group-writable file keeps mode 664",
         [](const fs::path& r) { writeFile(r / "target", "old", fs::perms(0664)); }, nullptr, "target", fs::perms(0664)},
        {"symbolic link, relative, to a file in another folder",
         [](const fs::path& r) {
             fs::create_directories(r / "elsewhere");
             writeFile(r / "elsewhere" / "real", "old", fs::perms(0600));
             fs::create_symlink("elsewhere/real", r / "target");
         },
         nullptr, "elsewhere/real", fs::perms(0600)},
        {"chain of two links, the second absolute",
         [](const fs::path& r) {
             writeFile(r / "real", "old");
             fs::create_symlink(r / "real", r / "middle");
             fs::create_symlink("middle", r / "target");
         },
         nullptr, "real", fs::perms(0644)},
        {"link to a file not there yet", [](const fs::path& r) { fs::create_symlink("real", r / "target"); }, nullptr,
         "real", fs::perms(0644)},
        {"read-only file", [](const fs::path& r) { writeFile(r / "target", "old", fs::perms(0444)); },
         "the file is read-only (kept as it is)", "target", fs::perms(0444)},
        {"link to a read-only file",
         [](const fs::path& r) {
             writeFile(r / "real", "old", fs::perms(0400));
             fs::create_symlink("real", r / "target");
         },
         "read-only", "real", fs::perms(0400)},
        {"a folder in its place", [](const fs::path& r) { fs::create_directories(r / "target"); },
         "not a regular file", nullptr, fs::perms::none},
        {"link into a missing folder", [](const fs::path& r) { fs::create_symlink("gone/real", r / "target"); },
         "No such file or directory", nullptr, fs::perms::none},
        {"link to itself", [](const fs::path& r) { fs::create_symlink("target", r / "target"); },
         "Too many levels of symbolic links", nullptr, fs::perms::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's index in the array names its folder, 0, 1 and so on, so no case sees
        // another's files.
        const fs::path root = root_ / std::to_string(&c - cases);
        fs::create_directories(root);
        if (c.before) c.before(root);
        const bool wasLink = fs::is_symlink(root / "target");
        const std::string before = c.fileHolding != nullptr ? contentOf(root / c.fileHolding) : "";
        // Taken after the setup, so links, their targets and subfolders already count as expected
        // names.
        const std::set<std::string> namesBefore = namesIn(root);

        if (c.refusal == nullptr) {
            util::replaceFile((root / "target").string(), "new content\n");
            EXPECT_EQ(contentOf(root / c.fileHolding), "new content\n");
        } else {
            try {
                util::replaceFile((root / "target").string(), "new content\n");
                // Reached only if replaceFile returned without throwing, which a refused target
                // must not do.
                ADD_FAILURE() << "written";
            } catch (const util::Exception& e) {
                const std::string what = e.what();
                // rfind from position 0 can match only at the start, so this tests a prefix. The
                // path in the message is the one passed in, even when it is a link to another
                // file.
                EXPECT_EQ(what.rfind("cannot write " + (root / "target").string() + ": ", 0), 0u) << what;
                EXPECT_NE(what.find(c.refusal), std::string::npos) << what;
            }
            if (c.fileHolding != nullptr) {
                EXPECT_EQ(contentOf(root / c.fileHolding), before);
            }
        }
        if (c.fileHolding != nullptr) {
            EXPECT_EQ(modeOf(root / c.fileHolding), c.mode);
        }
        // Renaming a new file over the link itself would turn it into a regular file; the content
        // has to go to the file the link leads to.
        EXPECT_EQ(fs::is_symlink(root / "target"), wasLink);
        std::set<std::string> expected = namesBefore;
        // A written file adds a name here only if it lies directly in root: "elsewhere/real" has a
        // parent path and is skipped. For a link to a file not there yet, "real" is the new name;
        // inserting a name already present changes nothing.
        if (c.refusal == nullptr && c.fileHolding != nullptr && fs::path(c.fileHolding).parent_path().empty()) {
            expected.insert(c.fileHolding);
        }
        EXPECT_EQ(namesIn(root), expected) << "nothing else in the folder, no temporary file";
    }
}

// A write that fails half way, as on a full disk: the file size limit makes the second block fail.
TEST_F(SafeFileTest, AWriteThatFailsHalfWayLeavesTheOldFileWholeAndNoTemporary) {
    const fs::path target = root_ / "save.txt";
    writeFile(target, "gameclear");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write past the limit
    // fail with EFBIG, whose text is "File too large".
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the old value can be restored below without privileges.
    // Of the 10000 bytes written next, at most 4096 fit. The old file is made before this point.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        util::replaceFile(target.string(), std::string(10000, 'x'));
    } catch (const util::Exception& e) {
        message = e.what();
    }
    // Restored before the checks, and on the exception's path too, since the limit and the signal
    // setting hold for the whole process and would reach later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    // If nothing was thrown, message is still empty and this check fails.
    EXPECT_NE(message.find("cannot write " + target.string() + ": File too large"), std::string::npos) << message;
    EXPECT_EQ(contentOf(target), "gameclear");
    EXPECT_EQ(namesIn(root_), std::set<std::string>{"save.txt"});
}

TEST_F(SafeFileTest, ANewFileTakesTheFirstFreeNameAndNeverReplacesOne) {
    writeFile(root_ / "game.rep", "someone else's");
    writeFile(root_ / "game-2.rep", "mine from before");
    // Attempts count from 0 but names from 2: attempt 0 is game.rep, attempt 1 game-2.rep and
    // attempt 2 game-3.rep.
    const auto name = [](int attempt) { return attempt == 0 ? std::string("game.rep") : "game-" + std::to_string(attempt + 1) + ".rep"; };
    EXPECT_EQ(util::createNewFile(root_.string(), name, 5, "third"), "game-3.rep");
    EXPECT_EQ(contentOf(root_ / "game.rep"), "someone else's");
    EXPECT_EQ(contentOf(root_ / "game-2.rep"), "mine from before");
    EXPECT_EQ(contentOf(root_ / "game-3.rep"), "third");
    EXPECT_EQ(modeOf(root_ / "game-3.rep"), fs::perms(0644));
    // Three attempts cover game.rep, game-2.rep and game-3.rep, all taken by now, so it has to
    // give up rather than overwrite one.
    EXPECT_THROW(util::createNewFile(root_.string(), name, 3, "fourth"), util::Exception) << "every name taken";
    EXPECT_EQ(namesIn(root_), (std::set<std::string>{"game.rep", "game-2.rep", "game-3.rep"}));
}

// Two programs at once, as two instances of the game in one folder: each writes the same file over
// and over and adds new files under the same names. Every file read is one writer's whole content,
// no new file is lost or mixed, and no temporary file stays.
TEST_F(SafeFileTest, TwoProcessesWritingAtOnceNeverMixTheirFiles) {
    constexpr int rounds = 150;
    const fs::path shared = root_ / "last.rep";
    const auto contentOfWriter = [](char writer, int round) {
        // Writer b in round 7 gives 3007 letters b and then "7". Both length and ending change
        // with the round, so a piece of one version, or a mix of two, equals none of them.
        return std::string(3000 + round, writer) + std::to_string(round);
    };
    const auto name = [](int attempt) { return "dated-" + std::to_string(attempt) + ".rep"; };
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        // The child has to leave through _exit on both paths. Returning or letting an exception
        // out would carry on the test in a second process, with its own teardown and test report.
        if (writers[w] == 0) {
            const char writer = static_cast<char>('a' + w);
            try {
                for (int round = 0; round < rounds; ++round) {
                    util::replaceFile(shared.string(), contentOfWriter(writer, round));
                    // Two writers adding 150 files each need 300 names, exactly the number of
                    // attempts allowed, so neither should run out even when the other takes names
                    // first.
                    util::createNewFile(root_.string(), name, 2 * rounds, std::string(1, writer) + std::to_string(round));
                }
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
    }
    int torn = 0;
    for (int reads = 0; reads < 2000; ++reads) {
        const std::string seen = contentOf(shared);
        if (seen == "<missing>") continue;  // before the first rename
        const char writer = seen.front();
        bool whole = false;
        // The first letter says whose file it is; the content must then equal one of that writer's
        // 150 versions in full.
        for (int r = 0; r < rounds && !whole; ++r) whole = seen == contentOfWriter(writer, r);
        if (!whole) ++torn;
    }
    // Both writers have to finish before the files are counted below. A child ended by a signal
    // fails the check as well as one that exits with 1.
    for (const pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(torn, 0);
    std::set<std::string> created;
    // The 300 creations write 300 different texts, a0 to a149 and b0 to b149, so two files with
    // the same content would make the set smaller. Taking the first free name fills dated-0 to
    // dated-299 without gaps.
    for (int i = 0; i < 2 * rounds; ++i) created.insert(contentOf(root_ / name(i)));
    EXPECT_EQ(created.size(), 2u * rounds) << "one file for every one created, each whole";
    // The 300 dated files and last.rep make 301 names.
    EXPECT_EQ(namesIn(root_).size(), 2u * rounds + 1) << "no temporary file stays";
}

}  // namespace
