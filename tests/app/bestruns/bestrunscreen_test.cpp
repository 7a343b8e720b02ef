// The best-runs table over the title screen: it opens only there, holds the game while it is open,
// closes with Esc, and watches the run chosen when it has a recording.
#include <gtest/gtest.h>

#include <SDL/SDL_keysym.h>

#include <filesystem>

#include "app/bestruns/bestrunscreen.hpp"
#include "app/replays/replaysession.hpp"
#include "quillon/gamemain.hpp"
#include "quillon/shell/pause.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/statehash.hpp"
#include "quillon/system/variables.hpp"
#include "support/best_run_files.hpp"
#include "support/connected_game.hpp"
#include "support/scenarios.hpp"

namespace {

using namespace quillon::sortie;
using namespace app;
using namespace app::bestruns;
using namespace app::replays;
namespace fs = std::filesystem;
using testsupport::FrameEnd;

// Normal: the first run with its recording (a golden game lost on floor 1), the second without;
// easy: one run kept without a recording.
class BestRunScreenTest : public testsupport::ConnectedGameTest {
protected:
    void SetUp() override {
        ConnectedGameTest::SetUp();
        testsupport::writeBestRuns(files_, "fukami scores 1\n"
                                           "normal 500 2 lost 2026-12-13 09:00:00 3037 normal-gone.rep\n"
                                           "normal 0 1 lost 2026-12-15 06:58:12 2360 normal-1.rep\n"
                                           "easy 10 1 lost 2026-12-14 10:00:00 60 -\n");
        recordGames("replays");
        offerBestRuns(files_, "replays");
        resetGame(game);
        frames(30);
    }
    void TearDown() override {
        if (bestRunScreenOpen()) tap(SDLK_ESCAPE);
        fs::remove_all("replays");
        fs::remove(files_.scores);
        ConnectedGameTest::TearDown();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) input.nextFrame(FrameEnd::update);
    }
    void tap(int key) {
        input.tapKey(key);
        frames(1);
    }

    const BestRunFiles files_ = bestRunFiles("scores.txt", "replays");
};

TEST_F(BestRunScreenTest, OpensOnTheTitleHoldsTheGameWhileOpenAndEscClosesIt) {
    tap(SDLK_h);
    ASSERT_TRUE(bestRunScreenOpen());
    const std::uint64_t before = hashState(game);
    const std::uint32_t recorded = recordedFrames();
    input.holdKey(SDLK_d);
    input.holdButton(1);
    frames(20);
    input.releaseKey(SDLK_d);
    input.releaseButton(1);
    EXPECT_TRUE(quillon::GameMain::frameHeld());
    EXPECT_EQ(hashState(game), before) << "neither the walk nor the mode keys reach the game";
    EXPECT_EQ(recordedFrames(), recorded) << "held frames are not recorded";
    EXPECT_FALSE(playingRecording()) << "the click chose the first run, which has no recording";

    tap(SDLK_ESCAPE);
    EXPECT_FALSE(bestRunScreenOpen());
    EXPECT_FALSE(quillon::shell::Pause::paused()) << "Esc closed the table and did not pause";
    frames(1);
    EXPECT_FALSE(quillon::GameMain::frameHeld());
    EXPECT_EQ(game.floor, 0);
}

TEST_F(BestRunScreenTest, EnterWatchesTheChosenRunOnlyWhenItHasARecording) {
    tap(SDLK_h);
    tap(SDLK_RIGHT);  // easy: its one run has no recording
    tap(SDLK_RETURN);
    EXPECT_TRUE(bestRunScreenOpen());
    tap(SDLK_LEFT);   // normal, its first run, whose recording is gone
    tap(SDLK_RETURN);
    EXPECT_TRUE(bestRunScreenOpen());
    EXPECT_FALSE(playingRecording());
    tap(SDLK_DOWN);
    tap(SDLK_RETURN);
    EXPECT_FALSE(bestRunScreenOpen());
    ASSERT_TRUE(playingRecording());
    frames(60);
    EXPECT_FALSE(quillon::system::variables.actor[slot::replayMark].died) << "the REPLAY mark shows";
    // Esc stops it, and the title is back.
    tap(SDLK_ESCAPE);
    EXPECT_FALSE(playingRecording());
    EXPECT_EQ(game.floor, 0);
}

TEST_F(BestRunScreenTest, OnlyTheTitleScreenOpensIt) {
    quillon::shell::Pause::pause();
    tap(SDLK_h);
    EXPECT_FALSE(bestRunScreenOpen()) << "paused on the title";
    quillon::shell::Pause::resume();
    ASSERT_TRUE(testsupport::takeStairs(game, input));
    tap(SDLK_h);
    EXPECT_FALSE(bestRunScreenOpen()) << "in play";
}

}  // namespace
