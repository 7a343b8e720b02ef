// The folder of finished games: names, the newest 20 kept, and a folder that can't be written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/replayfolder.hpp"

namespace {

using namespace app;
namespace fs = std::filesystem;

// Checks how replayFileName names a finished game and how keepReplay stores it as last.rep and
// under a dated name while thinning out older recordings. Each test works in a temporary folder of
// its own, removed afterwards.
class ReplayFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/replay-folder-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root_ = name;
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    const std::vector<std::uint8_t> image_ = {'F', 'K', 'R', 'P', 1, 2, 3};
};

TEST_F(ReplayFolderTest, NamesSortByTimeAndSayFloorAndScore) {
    // The name shows the time in the local zone, so the zone is fixed to make the expected text
    // hold everywhere.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(replayFileName(1797310692, 3, 1840), "20261215-045812-B3F-1840.rep");
    // One second decides: 045812 sorts before 045813 although its floor and score are higher.
    EXPECT_LT(replayFileName(1797310692, 9, 99999), replayFileName(1797310693, 1, 0));
}

TEST_F(ReplayFolderTest, TheNewestTwentyAndLastAreKeptTitleOnlyGamesOnlyAsLast) {
    const fs::path folder = root_ / "replays";
    fs::create_directories(folder);
    // Seconds 00 to 24, padded to two digits so that the names sort by time.
    for (int i = 0; i < 25; ++i) {
        std::ofstream(folder / ("20200101-0000" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "-B1F-0.rep")) << "x";
    }
    std::ofstream(folder / "notes.txt") << "mine";
    // Makes 26 dated recordings; keeping 20 drops the six oldest, 00 to 05, so 06 is the oldest
    // left.
    keepReplay(folder.string(), image_, 4, 250);
    int dated = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".rep" && entry.path().filename() != "last.rep") ++dated;
    }
    EXPECT_EQ(dated, keptReplays);
    EXPECT_FALSE(fs::exists(folder / "20200101-000005-B1F-0.rep")) << "the oldest went";
    EXPECT_TRUE(fs::exists(folder / "20200101-000024-B1F-0.rep"));
    EXPECT_TRUE(fs::exists(folder / "notes.txt")) << "only recordings are removed";
    EXPECT_EQ(fs::file_size(folder / "last.rep"), image_.size());

    // A game that never left the title is last.rep only: it doesn't push a real game out.
    keepReplay(folder.string(), {'F', 'K', 'R', 'P'}, 0, 0);
    EXPECT_EQ(fs::file_size(folder / "last.rep"), 4u);
    // A dated file for the second game would have pushed this one out.
    EXPECT_TRUE(fs::exists(folder / "20200101-000006-B1F-0.rep"));
}

TEST_F(ReplayFolderTest, AFolderThatCantBeWrittenCostsOneWarningLine) {
    std::ofstream(root_ / "file") << "not a folder";
    std::ostringstream captured;
    // Warnings go to captured until the old buffer is put back, which must happen before captured
    // is destroyed.
    std::streambuf* const before = std::cerr.rdbuf(captured.rdbuf());
    EXPECT_NO_THROW(keepReplay((root_ / "file" / "replays").string(), image_, 2, 10));
    std::cerr.rdbuf(before);
    const std::string text = captured.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    // Searching back from position 0 makes this a prefix test; the reason after it is left open.
    EXPECT_EQ(text.rfind("fukami: warning: the game's recording was not kept: ", 0), 0u) << text;
}

}  // namespace
