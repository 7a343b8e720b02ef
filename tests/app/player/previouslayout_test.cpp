// Moving the files of an earlier installed version: what is already in its new place wins, and
// nothing of the player's is lost or removed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/player/previouslayout.hpp"
#include "util/exception.hpp"
#include "support/scratch_folder.hpp"

namespace {

using namespace app;
using namespace app::player;
namespace fs = std::filesystem;

class PreviousLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(data_ / "run/replays");
        fs::create_directories(data_ / "config");
        files_ = {(data_ / "config/settings.txt").string(), (data_ / "save.txt").string(), (data_ / "replays").string(),
                  (data_ / "scores.txt").string()};
    }

    static void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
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
    fs::create_directory(files_.replays);
    write(fs::path(files_.replays) / "last.rep", "new last");

    const std::string line = movePreviousLayout(data_, files_);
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
    fs::create_directory_symlink(data_ / "gone", data_ / "res");
    EXPECT_EQ(movePreviousLayout(data_, files_), "");
    EXPECT_FALSE(fs::exists(fs::symlink_status(data_ / "res")));
}

TEST_F(PreviousLayoutTest, FilesMoveToAnotherFileSystemToo) {
    char name[] = "/dev/shm/previous-layout-XXXXXX";
    if (mkdtemp(name) == nullptr) GTEST_SKIP() << "no /dev/shm";
    const fs::path other = name;
    struct stat here {}, there {};
    ASSERT_EQ(stat(data_.c_str(), &here), 0);
    ASSERT_EQ(stat(other.c_str(), &there), 0);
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
    files_.settings = (data_ / "no-such-folder/settings.txt").string();
    try {
        movePreviousLayout(data_, files_);
        ADD_FAILURE() << "no failure";
    } catch (const util::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "cannot move " + (data_ / "run/settings.txt").string() + " to " + files_.settings +
                                             ": No such file or directory");
    }
    EXPECT_EQ(read(data_ / "run/settings.txt"), "mute = on\n");
}

}  // namespace
