// The real program's best runs: --scores prints the tables with each recording, and
// --replay best:MODE:RANK watches one, or says in one line why it can't.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/game_process.hpp"

namespace {

namespace fs = std::filesystem;

using testsupport::Finished;
using testsupport::runWithoutDisplay;

fs::path golden(const std::string& name) {
    // QUILLON_SOURCE_DIR must be set in the environment: getenv gives null otherwise, and a path
    // can't be built from a null pointer.
    return fs::path(std::getenv("QUILLON_SOURCE_DIR")) / "tests" / "replays" / name;
}

// Two normal runs, the second without its recording, and an endless one, as the game writes them.
class BestRunsCommand : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(best_);
        // The copy takes the name that the last field of its line in scores.txt gives; change one
        // without the other and the run counts as missing its recording.
        fs::copy_file(golden("lost-on-floor-1.rep"), best_ / "normal-20261215-065812-B1F-0.rep");
        fs::copy_file(golden("endless-past-floor-11.rep"), best_ / "endless-20261214-100000-B13F-12000.rep");
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a test starts the program.
        std::ofstream(tree_.run() / "scores.txt")
            << "fukami scores 1\n"
            << "normal 11000 5 lost 2026-12-13 09:00:00 3037 normal-20261213-090000-B5F-11000.rep\n"
            << "normal 0 1 lost 2026-12-15 06:58:12 2360 normal-20261215-065812-B1F-0.rep\n"
            << "endless 12000 13 lost 2026-12-14 10:00:00 1367 endless-20261214-100000-B13F-12000.rep\n";
    }

    // Declared before best_, whose initializer calls tree_.run(); members are initialized in the
    // order of their declaration.
    const testsupport::ScratchFolder tree_ = testsupport::programTree();
    const fs::path best_ = tree_.run() / "replays" / "best";
};

TEST_F(BestRunsCommand, ScoresPrintsTheThreeTablesWithTheirRecordings) {
    const Finished run = runWithoutDisplay(tree_, {"--scores"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The play column is the frame count from scores.txt at 60 frames a second, rounded down: 3037
    // frames are 50.6 seconds, shown as 0:50, and 1367 are 22.8, shown as 0:22.
    const std::string expected =
        "normal mode\n"
        "  rank       score    floor  result   date       time         play  recording\n"
        "     1       11000      B5F  lost     2026-12-13 09:00:00     0:50  (missing) replays/best/normal-20261213-090000-B5F-11000.rep\n"
        "     2           0      B1F  lost     2026-12-15 06:58:12     0:39  replays/best/normal-20261215-065812-B1F-0.rep\n"
        "\n"
        "easy mode\n"
        "  no runs yet\n"
        "\n"
        "endless mode\n"
        "  rank       score    floor  result   date       time         play  recording\n"
        "     1       12000     B13F  lost     2026-12-14 10:00:00     0:22  replays/best/endless-20261214-100000-B13F-12000.rep\n";
    EXPECT_EQ(run.out, expected);
}

TEST_F(BestRunsCommand, ABestRunThatCantBeWatchedIsOneLineAndStatusOne) {
    struct Case {
        const char* name;
        const char* says;
    };
    // In turn: a listed run whose recording is not on disk, an empty table, a rank past the last,
    // an unknown mode, then a rank left empty and one with a sign, both refused as malformed.
    const Case cases[] = {
        {"best:normal:1", "normal-20261213-090000-B5F-11000.rep"},
        {"best:easy:1", "the easy table holds 0 runs"},
        {"best:normal:11", "RANK 1 to 10"},
        {"best:hard:1", "MODE normal, easy or endless"},
        {"best:normal:", "not a best run"},
        {"best:normal:+1", "not a best run"},
    };
    for (const Case& c : cases) {
        const Finished run = runWithoutDisplay(tree_, {"--replay", c.name});
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << ": " << run.err;
        // Counting newlines catches a second message, which the search for a part of the text
        // would let through.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name << ": " << run.err;
    }
}

TEST_F(BestRunsCommand, ABestRunIsWatchedToItsEndAndEntersNothing) {
    // The whole text is taken before the game starts, so the comparison at the end notices an
    // added, reordered or rewritten line alike.
    const std::string before = [&] {
        std::ifstream in(tree_.run() / "scores.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // The recording's 1,367 frames back to back, as fast as they are drawn.
    const auto game = testsupport::startGame(tree_, {{"QUILLON_UNPACED", "1"}}, {"--replay", "best:endless:1", "--exit-at-end"});
    EXPECT_EQ(game->waitExit(120), 0) << game->standardError();
    EXPECT_EQ(game->standardError(), "");
    std::ifstream in(tree_.run() / "scores.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

}  // namespace
