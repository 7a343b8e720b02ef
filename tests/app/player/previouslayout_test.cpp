// Moving the files of an earlier installed version: what is already in its new place wins, and
// nothing of the player's is lost or removed.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/player/previouslayout.hpp"
#include "util/exception.hpp"
#include "support/built_catalogues.hpp"
#include "support/scratch_folder.hpp"

namespace {

using namespace app;
using namespace app::player;
namespace fs = std::filesystem;

// Moves settings.txt, save.txt and the recordings from a data folder's run/ to the places a
// PlayerFiles names, and checks both ends afterwards. The fixture lays out an empty run/replays
// and fills files_ with targets inside the same scratch folder; a test then writes old files,
// redirects a target if it needs to, and calls movePreviousLayout. The call returns a line telling
// what moved, an empty string when there is nothing to tell, or throws util::Exception when a move
// fails. Several tests call it twice, since it has to behave at every later start too.
class PreviousLayoutTest : public ::testing::Test {
protected:
    const testsupport::LanguageForTest english_{"en"};
    void SetUp() override {
        fs::create_directories(data_ / "run/replays");
        // The settings target needs its folder beforehand: the move doesn't make a missing parent,
        // as AMoveThatFailsIsNamed shows.
        fs::create_directories(data_ / "config");
        // Given by position: settings, save, replays, then scores.
        files_ = {(data_ / "config/settings.txt").string(), (data_ / "save.txt").string(), (data_ / "replays").string(),
                  (data_ / "scores.txt").string()};
    }

    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the next call reads or moves it.
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    // A file that can't be opened reads as "", so a match with non-empty text also shows that the
    // file is there.
    static std::string read(const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    const testsupport::ScratchFolder folder_{"previous-layout"};
    const fs::path data_ = folder_.path();
    PlayerFiles files_;
};

TEST_F(PreviousLayoutTest, WhatIsAlreadyInItsNewPlaceStaysAndTheOldCopyIsKept) {
    write(data_ / "run/save.txt", "gameclear");
    write(files_.save, "newer");
    write(data_ / "run/settings.txt", "mute = on\n");
    write(data_ / "run/replays/last.rep", "old last");
    write(data_ / "run/replays/20261201-100000-B2F-300.rep", "dated");
    // With the target folder already there, the recordings have to be settled one by one: the
    // dated file moves, while last.rep meets a newer one and stays behind.
    fs::create_directory(files_.replays);
    write(fs::path(files_.replays) / "last.rep", "new last");

    const std::string line = movePreviousLayout(data_, files_);
    // save.txt is not in the line because it did not move; replays is, though only one of its two
    // files went.
    EXPECT_EQ(line, "the files of the earlier version moved from " + (data_ / "run").string() + ": settings.txt to " +
                        files_.settings + ", replays to " + files_.replays);
    EXPECT_EQ(read(files_.save), "newer");
    EXPECT_EQ(read(data_ / "run/save.txt"), "gameclear");
    EXPECT_EQ(read(files_.settings), "mute = on\n");
    EXPECT_EQ(read(fs::path(files_.replays) / "last.rep"), "new last");
    EXPECT_EQ(read(fs::path(files_.replays) / "20261201-100000-B2F-300.rep"), "dated");
    EXPECT_EQ(read(data_ / "run/replays/last.rep"), "old last");
    // Nothing more to move: the next start says nothing.
    EXPECT_EQ(movePreviousLayout(data_, files_), "");
}

// notes.txt is none of the files to be moved, so it stays and keeps run/ alive. Once it is
// deleted, the next call removes run/ without a word.
TEST_F(PreviousLayoutTest, TheRunFolderGoesOnlyWhenEmptyAndAFolderNamedResIsTheUsers) {
    write(data_ / "run/notes.txt", "mine");
    write(data_ / "run/save.txt", "gameclear");
    fs::create_directory(data_ / "res");
    write(data_ / "res/own.txt", "mine too");
    EXPECT_NE(movePreviousLayout(data_, files_), "");
    EXPECT_EQ(read(data_ / "run/notes.txt"), "mine");
    EXPECT_EQ(read(data_ / "res/own.txt"), "mine too");

    fs::remove(data_ / "run/notes.txt");
    EXPECT_EQ(movePreviousLayout(data_, files_), "") << "the empty replays/ folder moved, nothing to say";
    EXPECT_FALSE(fs::exists(data_ / "run"));
}

TEST_F(PreviousLayoutTest, ALinkLeftDanglingByAnUninstallGoesWithoutARunFolder) {
    fs::remove_all(data_ / "run");
    // The target is never created, so the link dangles. Compare the test above, where res is a
    // real folder with a file in it and is left alone.
    fs::create_directory_symlink(data_ / "gone", data_ / "res");
    EXPECT_EQ(movePreviousLayout(data_, files_), "");
    EXPECT_FALSE(fs::exists(fs::symlink_status(data_ / "res")));
}

// A rename can't cross file systems, so here the files have to be copied and the old ones removed,
// for a single file and for a folder.
TEST_F(PreviousLayoutTest, FilesMoveToAnotherFileSystemToo) {
    // An array, not a pointer to the literal, because mkdtemp writes the name it chose over the
    // X's.
    char name[] = "/dev/shm/previous-layout-XXXXXX";
    if (mkdtemp(name) == nullptr) GTEST_SKIP() << "no /dev/shm";
    const fs::path other = name;
    struct stat here {}, there {};
    ASSERT_EQ(stat(data_.c_str(), &here), 0);
    ASSERT_EQ(stat(other.c_str(), &there), 0);
    // Equal device numbers mean one file system, where a plain rename would do and the test would
    // show nothing. The folder is removed first because GTEST_SKIP returns from the test.
    if (here.st_dev == there.st_dev) {
        fs::remove_all(other);
        GTEST_SKIP() << "/dev/shm is on the file system of /tmp";
    }
    write(data_ / "run/settings.txt", "mute = on\n");
    write(data_ / "run/replays/last.rep", "FKRP");
    files_.settings = (other / "settings.txt").string();
    files_.replays = (other / "replays").string();
    EXPECT_NE(movePreviousLayout(data_, files_), "");
    EXPECT_EQ(read(files_.settings), "mute = on\n");
    EXPECT_EQ(read(fs::path(files_.replays) / "last.rep"), "FKRP");
    EXPECT_FALSE(fs::exists(data_ / "run"));
    fs::remove_all(other);
}

TEST_F(PreviousLayoutTest, AMoveThatFailsIsNamed) {
    write(data_ / "run/settings.txt", "mute = on\n");
    // The target's parent doesn't exist, so the move fails with the system's "No such file or
    // directory", which the message carries between the two paths and the word on where the old
    // file is.
    files_.settings = (data_ / "no-such-folder/settings.txt").string();
    try {
        movePreviousLayout(data_, files_);
        ADD_FAILURE() << "no failure";
    } catch (const util::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "cannot move " + (data_ / "run/settings.txt").string() + " to " + files_.settings +
                                             ": No such file or directory; " + (data_ / "run/settings.txt").string() +
                                             " stays where it was");
    }
    EXPECT_EQ(read(data_ / "run/settings.txt"), "mute = on\n");
}

// Everything in folder and below, hidden files too, with their sizes.
std::map<std::string, std::uintmax_t> everything(const fs::path& folder) {
    // A map sorts by relative path, so two listings compare equal whatever order the file system
    // gives. Folders are entered with size 0, so an empty one left behind shows up too.
    std::map<std::string, std::uintmax_t> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        found[fs::relative(entry.path(), folder).string()] = entry.is_regular_file() ? entry.file_size() : 0;
    }
    return found;
}

// The new place on a small tmpfs that is full: the copy fails part way. The old files stay whole
// where they were, nothing of them is left in the new place, and the message says so.
TEST_F(PreviousLayoutTest, AFullDiskLeavesTheOldFilesWholeAndNothingHalfCopied) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs takes root";
    const fs::path small = data_ / "small";
    fs::create_directories(small);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << "no tmpfs: " << std::strerror(errno);
    // Declared right after the mount so that every later way out of the test unmounts. It is
    // destroyed before the fixture, so the scratch folder is cleared with the tmpfs gone;
    // MNT_DETACH works even while something there is in use.
    struct Unmount {
        fs::path at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{small};
    // Full but for 28 KiB, less than settings.txt.
    {
        std::ofstream filler(small / "filler", std::ios::binary);
        // Each block is flushed at once so that running out of space shows in the stream's state,
        // which makes the next write fail and ends the loop. The braces close the file before it
        // is resized.
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size())) filler.flush();
    }
    // Cutting 28 * 1024 = 28672 bytes off the filler leaves room for seven blocks of 4096: enough
    // for a copy to begin, too little to finish.
    fs::resize_file(small / "filler", fs::file_size(small / "filler") - 28 * 1024);
    // 2 + 69 * 1024 + 11 = 70669 bytes, more than twice the room left.
    const std::string settings = "# " + std::string(69 * 1024, 's') + "\nmute = on\n";
    write(data_ / "run/settings.txt", settings);
    write(data_ / "run/replays/last.rep", std::string(40 * 1024, 'r'));
    files_.settings = (small / "settings.txt").string();
    files_.replays = (small / "replays").string();
    const auto before = everything(data_ / "run");
    // The second round shows that a failed start leaves nothing that changes the next. A partial
    // settings.txt in the new place would count as already there, and the whole old one would
    // never move.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        try {
            movePreviousLayout(data_, files_);
            ADD_FAILURE() << "moved onto a full disk";
        } catch (const util::Exception& e) {
            const std::string said = e.what();
            EXPECT_NE(said.find("cannot move " + (data_ / "run/settings.txt").string() + " to " + files_.settings),
                      std::string::npos) << said;
            EXPECT_NE(said.find("No space left on device"), std::string::npos) << said;
            EXPECT_NE(said.find((data_ / "run/settings.txt").string() + " stays where it was"), std::string::npos) << said;
        }
        EXPECT_EQ(everything(data_ / "run"), before) << "the old files as they were";
        EXPECT_EQ(read(data_ / "run/settings.txt"), settings);
        // The filler alone is expected, so the recordings must not have been copied either.
        EXPECT_EQ(everything(small), (std::map<std::string, std::uintmax_t>{{"filler", fs::file_size(small / "filler")}}))
            << "nothing partial in the new place";
    }
    // Room again: the next start moves them whole.
    fs::remove(small / "filler");
    EXPECT_NE(movePreviousLayout(data_, files_), "");
    EXPECT_EQ(read(files_.settings), settings);
    EXPECT_EQ(fs::file_size(fs::path(files_.replays) / "last.rep"), 40u * 1024);
    EXPECT_FALSE(fs::exists(data_ / "run"));
}

}  // namespace
