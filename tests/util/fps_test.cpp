// Frame pacer against a fake millisecond clock: the 60/s grid, stalls, the measured rates.
#include "util/fps.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "util/exception.hpp"

namespace {

using util::FPS;

// The fake clock: time passes only through frame work and the pacer's sleeps.
std::uint32_t now = 0;
std::vector<std::uint32_t> sleeps;
bool sleepAdvancesClock = true;

std::uint32_t fakeTicks() { return now; }
void fakeDelay(const std::uint32_t ms) {
    sleeps.push_back(ms);
    if (sleepAdvancesClock) now += ms;
}

class PacerTest : public ::testing::Test {
protected:
    void SetUp() override {
        now = 5000;  // the schedule counts from set-up, not from zero
        sleeps.clear();
        sleepAdvancesClock = true;
        FPS::setUp(&fakeTicks, &fakeDelay);
    }

    // One frame: work of the given length, then the pacing step. Returns the sleep, 0 for none.
    static std::uint32_t frame(const std::uint32_t workMs = 0) {
        now += workMs;
        const std::size_t before = sleeps.size();
        FPS::step();
        return sleeps.size() > before ? sleeps.back() : 0;
    }

    static std::uint32_t sinceStart() { return now - 5000; }
};

TEST_F(PacerTest, SleepsOnTheGridOf16And17MsAveragingSixtyPerSecond) {
    int sixteen = 0;
    for (int i = 0; i < 60; ++i) {
        const std::uint32_t slept = frame();
        ASSERT_TRUE(slept == 16 || slept == 17) << "frame " << i << " slept " << slept;
        sixteen += slept == 16;
    }
    // 60 frames take a second; the grid is a sum of 1000/60 in doubles, so the last boundary can
    // fall a hair below 1000 and truncate to 999.
    EXPECT_NEAR(sinceStart(), 1000u, 1);
    EXPECT_NEAR(sixteen, 20, 1);  // 20 x 16 + 40 x 17 = 1000

    // With work in every frame the sleeps shrink by it; over ten minutes the grid doesn't drift.
    SetUp();
    for (int i = 0; i < 36000; ++i) {
        const std::uint32_t slept = frame(3);
        ASSERT_TRUE(slept == 13 || slept == 14) << "frame " << i << " slept " << slept;
    }
    EXPECT_NEAR(sinceStart(), 600000u, 1);
    EXPECT_NEAR(FPS::measuredFps, 60.0, 0.1);
}

TEST_F(PacerTest, DuringTheFirstSixtyFramesTheRateCountsFromTheStart) {
    for (int k = 1; k <= 60; ++k) {
        frame(1);
        ASSERT_DOUBLE_EQ(FPS::measuredFps, 60.0 * 1000 / sinceStart()) << "frame " << k;
    }
    EXPECT_EQ(FPS::frameTimes.newest(1), sinceStart());
}

TEST_F(PacerTest, WaitsOnlyWhenAheadOfTheSchedule) {
    frame(16);  // scheduled end 16.67: wait truncates to 0, no sleep
    EXPECT_TRUE(sleeps.empty());
    frame(15);  // at 31 of 33.33: wait 2.33 -> 2
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps.back(), 2u);
}

TEST_F(PacerTest, CatchesUpAShortStallWithoutSleepingThenKeepsTheRate) {
    for (int i = 0; i < 30; ++i) frame(2);
    frame(150);
    // Behind by about 135 ms: frames of 2 ms gain 14.67 ms each, so ten run back to back.
    int unslept = 0;
    while (frame(2) == 0) ++unslept;
    EXPECT_GE(unslept, 8);
    EXPECT_LE(unslept, 10);

    // Game time caught up with real time: after 3 s, 180 frames, as if nothing had happened.
    int frames = 31 + unslept + 1;
    while (sinceStart() < 3000) {
        frame(2);
        ++frames;
    }
    EXPECT_NEAR(frames, 180, 1);
}

TEST_F(PacerTest, ALongStallRestartsTheScheduleWithoutABurst) {
    for (int i = 0; i < 30; ++i) frame(2);
    frame(500);
    const std::uint32_t stallEnd = sinceStart();
    EXPECT_DOUBLE_EQ(FPS::nextFrameTime, stallEnd);

    // The next frame already sleeps: no catch-up burst; one second later, 60 more frames.
    EXPECT_GT(frame(2), 0u);
    int frames = 1;
    while (sinceStart() < stallEnd + 1000) {
        ASSERT_GT(frame(2), 0u);
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 1);
}

TEST_F(PacerTest, SmoothedRateAveragesWhatTheFrameWorkAloneWouldAllow) {
    frame(10);  // t1 = 10 ms after a scheduled start of 0: 100 per second
    EXPECT_DOUBLE_EQ(FPS::smoothedFps, 100.0 / 30);
    // Frames start on whole milliseconds up to 1 ms before their scheduled start, so 10 ms of work
    // ends 9.3 to 10 ms after it: between 100 and 107.5 per second.
    for (int i = 0; i < 2000; ++i) frame(10);
    EXPECT_GT(FPS::smoothedFps, 100.0);
    EXPECT_LT(FPS::smoothedFps, 107.5);
}

TEST_F(PacerTest, AStoppedClockGivesAnInfiniteMeasuredRate) {
    sleepAdvancesClock = false;
    for (int i = 0; i < 61; ++i) frame();
    EXPECT_TRUE(std::isinf(FPS::measuredFps));
}

}  // namespace

namespace {

// A stall under the 200 ms backlog rule is normally caught up by frames without sleep; restarting
// the schedule (as resuming from a pause does) owes nothing, so the next frames keep the grid.
TEST_F(PacerTest, RestartedScheduleOwesNoFramesForAStall) {
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restarted" : "kept");
        SetUp();
        for (int i = 0; i < 10; ++i) frame();
        now += 150;  // the loop stood still
        if (restart) FPS::restartSchedule();
        int unslept = 0;
        for (int i = 0; i < 10; ++i) unslept += frame() == 0;
        EXPECT_EQ(unslept, restart ? 0 : 9);  // 150 ms: nine frames of 16.7 ms owed
    }
}

// A test of the real program runs a recording's frames back to back; the schedule follows the
// frames, so that pacing them again owes nothing.
TEST_F(PacerTest, UnpacedFramesNeverSleepAndABadValueIsRefused) {
    setenv("QUILLON_UNPACED", "1", 1);
    SetUp();
    for (int i = 0; i < 120; ++i) ASSERT_EQ(frame(1), 0u) << "frame " << i;
    EXPECT_EQ(sinceStart(), 120u);
    for (const char* bad : {"", "yes", "2", "1 "}) {
        setenv("QUILLON_UNPACED", bad, 1);
        EXPECT_THROW(SetUp(), util::Exception) << '"' << bad << '"';
    }
    setenv("QUILLON_UNPACED", "0", 1);
    SetUp();
    EXPECT_GT(frame(1), 0u) << "0 paces";
    unsetenv("QUILLON_UNPACED");
}

}  // namespace
