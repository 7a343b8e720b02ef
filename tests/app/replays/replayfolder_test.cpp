// The folder of finished games: names, the newest 20 kept, and a folder that can't be written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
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

// The dated recordings in folder, by name.
std::set<std::string> datedIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (datedName(entry.path().filename().string())) names.insert(entry.path().filename().string());
    }
    return names;
}

void writtenAt(const fs::path& path, const std::chrono::system_clock::time_point when) {
    std::ofstream(path) << "x";
    const auto since = when.time_since_epoch();
    const struct timespec times[2] = {{std::chrono::duration_cast<std::chrono::seconds>(since).count(), 0},
                                      {std::chrono::duration_cast<std::chrono::seconds>(since).count(), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// A clock once set to 2099 left recordings named, and written, then: they count as the oldest, so
// that every new game's recording is kept, and the folder says so once.
TEST_F(ReplayFolderTest, RecordingsDatedInTheFutureGoFirstAndANewGamesIsKept) {
    using namespace std::chrono;
    const fs::path folder = root_ / "replays";
    fs::create_directories(folder);
    const system_clock::time_point future = system_clock::now() + hours(24 * 365 * 70);
    for (int i = 0; i < keptReplays; ++i) writtenAt(folder / ("20990101-0000" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "-B1F-0.rep"), future);
    std::ostringstream captured;
    std::streambuf* const before = std::cerr.rdbuf(captured.rdbuf());
    for (int game = 1; game <= 3; ++game) {
        const std::set<std::string> was = datedIn(folder);
        keepReplay(folder.string(), image_, 2, 1000 + game);
        const std::set<std::string> now = datedIn(folder);
        EXPECT_EQ(now.size(), static_cast<std::size_t>(keptReplays));
        int added = 0;
        for (const std::string& name : now) {
            if (was.count(name) == 0) {
                ++added;
                EXPECT_NE(name.find("-B2F-" + std::to_string(1000 + game) + ".rep"), std::string::npos) << name;
            }
        }
        EXPECT_EQ(added, 1) << "game " << game << "'s recording is kept";
        EXPECT_EQ(now.count("20990101-00000" + std::to_string(game - 1) + "-B1F-0.rep"), 0u) << "the earliest 2099 one went";
    }
    std::cerr.rdbuf(before);
    const std::string text = captured.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("dated in the future"), std::string::npos) << text;
}

// The name says when a game began by the clock of its copy of the game; the file system says when
// it was written. Two copies, or a clock set back, disagree on the first: the time written counts.
TEST_F(ReplayFolderTest, TheOldestWrittenGoesNotTheEarliestNamed) {
    using namespace std::chrono;
    const fs::path folder = root_ / "replays";
    fs::create_directories(folder);
    const system_clock::time_point now = system_clock::now();
    // Named in order, written the other way round: the last name the longest ago.
    for (int i = 0; i < keptReplays; ++i) writtenAt(folder / oldName(i), now - hours(1 + i));
    keepReplay(folder.string(), image_, 2, 7);
    const std::set<std::string> left = datedIn(folder);
    EXPECT_EQ(left.size(), static_cast<std::size_t>(keptReplays));
    EXPECT_EQ(left.count(oldName(keptReplays - 1)), 0u) << "written first, so the oldest";
    EXPECT_EQ(left.count(oldName(0)), 1u);
}

}  // namespace
