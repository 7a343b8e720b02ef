// Ranking best runs: score, then floor, then the earlier run; a full table pushes its last out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bestruns/bestruns.hpp"

namespace {

using namespace app;
using namespace app::bestruns;

// Builds best-run tables in memory, without touching the disk, and checks how runs compare and
// where they land. The helper here keeps a run's remaining fields fixed, so two runs differ only
// in what ranks them and in the recording's name, which serves as a label. The ranking test
// compares pairs, the table tests then rely on that order as runs enter a full or a filling table,
// and the last test turns modes into words and back.
BestRun run(std::int32_t score, std::int32_t floor, const std::string& when, const std::string& recording = "") {
    return BestRun{score, floor, false, when, 600, recording};
}

// Ten runs scoring 1000, 900, ... 100, all on floor 5 at noon.
BestRunTable fullTable() {
    BestRunTable table;
    for (int i = 0; i < entriesPerMode; ++i) {
        // The name carries the starting index: i = 3 gives 700 and r3.rep, i = 9 gives 100 and
        // r9.rep, so a name shows later which run was pushed out.
        table.push_back(run(1000 - 100 * i, 5, "2026-12-15 12:00:00", "r" + std::to_string(i) + ".rep"));
    }
    return table;
}

TEST(BestRunsTest, RanksByScoreThenFloorThenTheEarlierRun) {
    struct Case {
        const char* what;
        BestRun a, b;
        bool aAbove;
    };
    // The first two cases give the losing run the advantage in a lower criterion: 100 points on
    // floor 9 in January still rank below 200 points on floor 1 in December.
    const Case cases[] = {
        {"the higher score", run(200, 1, "2026-12-15 12:00:00"), run(100, 9, "2026-01-01 00:00:00"), true},
        {"a tie on score: the deeper floor", run(100, 4, "2026-12-15 12:00:00"), run(100, 3, "2026-01-01 00:00:00"), true},
        {"a tie on score and floor: the earlier run", run(100, 3, "2026-12-15 11:59:59"), run(100, 3, "2026-12-15 12:00:00"), true},
        {"across a year", run(100, 3, "2025-12-31 23:59:59"), run(100, 3, "2026-01-01 00:00:00"), true},
        {"equal in all three: neither", run(100, 3, "2026-12-15 12:00:00"), run(100, 3, "2026-12-15 12:00:00"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ranksAbove(c.a, c.b), c.aAbove) << c.what;
        if (c.aAbove) {
            EXPECT_FALSE(ranksAbove(c.b, c.a)) << c.what;
        }
    }
}

TEST(BestRunsTest, ARunTakesItsPlaceAndAFullTablePushesItsLastOut) {
    struct Case {
        const char* what;
        BestRun entering;
        std::optional<int> place;  // none: it stays out and nothing changes
    };
    const Case cases[] = {
        {"above all", run(5000, 1, "2026-12-16 00:00:00"), 0},
        {"a tie on score, deeper", run(700, 6, "2026-12-16 00:00:00"), 3},
        {"a tie on score, shallower", run(700, 4, "2026-12-16 00:00:00"), 4},
        {"a tie on score and floor, earlier", run(700, 5, "2026-12-14 00:00:00"), 3},
        {"a tie on score and floor, later: after the one already there", run(700, 5, "2026-12-16 00:00:00"), 4},
        {"a tie with the last, earlier: pushes it out", run(100, 5, "2026-12-14 00:00:00"), 9},
        {"a tie with the last in all three: stays out", run(100, 5, "2026-12-15 12:00:00"), std::nullopt},
        {"below the last", run(50, 10, "2026-12-14 00:00:00"), std::nullopt},
    };
    for (const Case& c : cases) {
        BestRunTable table = fullTable();
        // placeOf has to be asked before enter, which changes the table.
        EXPECT_EQ(placeOf(table, c.entering), c.place) << c.what;
        const std::optional<Entered> entered = enter(table, c.entering);
        ASSERT_EQ(entered.has_value(), c.place.has_value()) << c.what;
        ASSERT_EQ(table.size(), static_cast<std::size_t>(entriesPerMode)) << c.what;
        if (!entered) {
            EXPECT_EQ(table.back().recording, "r9.rep") << c.what;
            continue;
        }
        EXPECT_EQ(entered->place, *c.place) << c.what;
        EXPECT_EQ(table[*c.place].score, c.entering.score) << c.what;
        ASSERT_TRUE(entered->pushedOut) << c.what;
        EXPECT_EQ(entered->pushedOut->recording, "r9.rep") << c.what;
        // Neighbours may tie but must not stand in the wrong order, which covers the whole table
        // after the shift.
        for (std::size_t i = 1; i < table.size(); ++i) EXPECT_FALSE(ranksAbove(table[i], table[i - 1])) << c.what;
    }
}

TEST(BestRunsTest, ATableNotYetFullTakesEveryRunAndPushesNothingOut) {
    BestRunTable table;
    for (int i = 0; i < entriesPerMode; ++i) {
        const std::optional<Entered> entered = enter(table, run(i, 1, "2026-12-15 12:00:00"));
        ASSERT_TRUE(entered);
        EXPECT_EQ(entered->place, 0) << "each scores more than the last";
        EXPECT_FALSE(entered->pushedOut);
    }
    // Each run went in at the top, so the table is the reverse of the order of entry and the first
    // run, with 0 points, is last.
    EXPECT_EQ(table.front().score, entriesPerMode - 1);
    EXPECT_EQ(table.back().score, 0);
}

TEST(BestRunsTest, ModesHaveTheirWordsBothWays) {
    for (const Mode mode : {Mode::normal, Mode::easy, Mode::endless}) EXPECT_EQ(modeNamed(modeName(mode)), mode);
    EXPECT_EQ(modeName(Mode::easy), "easy");
    EXPECT_FALSE(modeNamed("Normal"));
    EXPECT_FALSE(modeNamed(""));
}

}  // namespace
