// The folder of finished games: names, the newest 20 kept, and a folder that can't be written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/replays/recordingname.hpp"
#include "app/replays/replayfolder.hpp"
#include "support/scratch_folder.hpp"

namespace {

using namespace app;
using namespace app::replays;
namespace fs = std::filesystem;

class ReplayFolderTest : public ::testing::Test {
protected:
    const testsupport::ScratchFolder folder_{"replay-folder"};
    const fs::path root_ = folder_.path();
    const std::vector<std::uint8_t> image_ = {'F', 'K', 'R', 'P', 1, 2, 3};
};

TEST_F(ReplayFolderTest, NamesSortByTimeAndSayFloorAndScore) {
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(recordingName("", stampOf(std::time_t{1797310692}), 3, 1840), "20261215-045812-B3F-1840.rep");
    EXPECT_LT(recordingName("", stampOf(std::time_t{1797310692}), 9, 99999), recordingName("", stampOf(std::time_t{1797310693}), 1, 0));
}

TEST_F(ReplayFolderTest, TheNewestTwentyAndLastAreKeptTitleOnlyGamesOnlyAsLast) {
    const fs::path folder = root_ / "replays";
    fs::create_directories(folder);
    for (int i = 0; i < 25; ++i) {
        std::ofstream(folder / ("20200101-0000" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "-B1F-0.rep")) << "x";
    }
    std::ofstream(folder / "notes.txt") << "mine";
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
    EXPECT_TRUE(fs::exists(folder / "20200101-000006-B1F-0.rep"));
}

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "2020mmdd-hhmmss-B1F-0.rep" for the nth second of 2020 (n below a day).
std::string oldName(int n) {
    char name[40];
    std::snprintf(name, sizeof name, "20200101-%02d%02d%02d-B1F-0.rep", n / 3600, n / 60 % 60, n % 60);
    return name;
}

// A finished game of floor 3 kept in a folder as the player may have left it: what is there after.
TEST_F(ReplayFolderTest, OnlyTheGamesOwnNamesAreCountedAndRemoved) {
    const std::vector<std::string> players = {
        "0-my-first-clear.rep", "alice-best.rep", "20200101-000000-B1F-0.rep.bak", "20200101-000000-B1F-0-01.rep",
        "20200101-000000-B1F-x.rep", "20200101-000000-B1F-0-1.rep", "20200101-00000-B1F-0.rep", "notes.txt"};
    struct Case {
        const char* name;
        int friends;  // friend-01.rep ... beside the player's files
        int dated;    // old dated recordings
        int datedKept;
    };
    const Case cases[] = {
        {"twenty friend files", 20, 0, 0},
        {"a thousand dated recordings", 0, 1000, keptReplays - 1},
        {"both, and fewer dated than kept", 25, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = root_ / c.name;
        fs::create_directories(folder);
        std::vector<std::string> untouchable = players;
        for (int i = 1; i <= c.friends; ++i) untouchable.push_back("friend-" + std::to_string(100 + i).substr(1) + ".rep");
        for (const std::string& name : untouchable) std::ofstream(folder / name) << name;
        for (int i = 0; i < c.dated; ++i) std::ofstream(folder / oldName(i)) << "x";
        // A link named like the oldest recording, to a file of the player's: neither is the game's.
        fs::create_symlink("alice-best.rep", folder / "20200101-000000-B2F-5.rep");

        keepReplay(folder.string(), image_, 3, 100);

        for (const std::string& name : untouchable) EXPECT_EQ(contentOf(folder / name), name) << name;
        EXPECT_TRUE(fs::is_symlink(folder / "20200101-000000-B2F-5.rep"));
        for (int i = 0; i < c.dated; ++i) {
            EXPECT_EQ(fs::exists(folder / oldName(i)), i >= c.dated - c.datedKept) << oldName(i);
        }
        int newGames = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.find("-B3F-100.rep") != std::string::npos) ++newGames;
        }
        EXPECT_EQ(newGames, 1);
        EXPECT_EQ(contentOf(folder / "last.rep").size(), image_.size());
    }
}

// Games ending in the same second with the same floor and score, as two instances of the game in
// one folder may: each gets a file of its own, and a file already there under that name stays.
TEST_F(ReplayFolderTest, GamesOfTheSameSecondGetNamesOfTheirOwn) {
    const fs::path folder = root_ / "replays";
    fs::create_directories(folder);
    const std::int64_t now = std::time(nullptr);
    for (const std::int64_t second : {now, now + 1}) std::ofstream(folder / recordingName("", stampOf(static_cast<std::time_t>(second)), 3, 100)) << "first";
    std::vector<std::vector<std::uint8_t>> games;
    for (std::uint8_t game = 0; game < 4; ++game) {
        games.push_back({'F', 'K', 'R', 'P', game});
        keepReplay(folder.string(), games.back(), 3, 100);
    }
    std::vector<std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "last.rep") contents.push_back(contentOf(entry.path()));
    }
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {"first", "first"};
    for (const auto& game : games) expected.emplace_back(game.begin(), game.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected) << "one file for each game, none replaced";
    EXPECT_EQ(recordingName("", stampOf(std::time_t{1797310692}), 3, 1840, 2).substr(15), "-B3F-1840-2.rep");
}

TEST_F(ReplayFolderTest, AFolderThatCantBeWrittenCostsOneWarningLine) {
    std::ofstream(root_ / "file") << "not a folder";
    std::ostringstream captured;
    std::streambuf* const before = std::cerr.rdbuf(captured.rdbuf());
    EXPECT_NO_THROW(keepReplay((root_ / "file" / "replays").string(), image_, 2, 10));
    std::cerr.rdbuf(before);
    const std::string text = captured.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(text.rfind("fukami: warning: the game's recording was not kept: ", 0), 0u) << text;
}

}  // namespace
