// Attract mode: an idle title plays the best run of its mode, and gives the title's game back exactly,
// its recording going on as if nothing had played.
#include <gtest/gtest.h>

#include <SDL/SDL_keysym.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/bestruns/attract.hpp"
#include "app/replays/replaygame.hpp"
#include "app/replays/replaysession.hpp"
#include "quillon/benris.hpp"
#include "quillon/gamemain.hpp"
#include "quillon/input/inputrecord.hpp"
#include "quillon/replay/recorder.hpp"
#include "quillon/shell/options.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/statehash.hpp"
#include "quillon/system/variables.hpp"
#include "support/best_run_files.hpp"
#include "support/connected_game.hpp"
#include "support/scenarios.hpp"
#include "util/exception.hpp"

namespace {

using namespace quillon::sortie;
using namespace app;
using namespace app::bestruns;
using namespace app::replays;
namespace fs = std::filesystem;
using quillon::system::variables;
using testsupport::FrameEnd;

// Normal mode's best run has a recording (a golden game lost on floor 1); easy's has none.
class AttractTest : public testsupport::ConnectedGameTest {
protected:
    void SetUp() override {
        ConnectedGameTest::SetUp();
        testsupport::writeBestRuns(files_, "fukami scores 1\n"
                                           "normal 0 1 lost 2026-12-15 06:58:12 2360 normal-1.rep\n"
                                           "easy 10 1 lost 2026-12-14 10:00:00 60 -\n");
        quillon::defaultGenerator().seed(12);
        recordGames("replays");
        offerAttract(files_);
    }
    void TearDown() override {
        unsetenv("QUILLON_ATTRACT_DELAY");
        offerAttract(std::nullopt);
        if (attractPlaying()) tap(SDLK_x);
        fs::remove_all("replays");
        fs::remove(files_.scores);
        ConnectedGameTest::TearDown();
    }

    // One frame of the loop; the hash after it when the title's own game was updated.
    void frame() {
        input.nextFrame(FrameEnd::update);
        if (!quillon::GameMain::frameHeld() && !playingRecording()) hashes_.push_back(hashState(game));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void tap(int key) {
        input.tapKey(key);
        frame();
    }
    // Idle until the frame before the run starts, that frame's state kept.
    void idleUntilAttract() {
        frames(attractIdleFrames - 1);
        ASSERT_FALSE(attractPlaying());
        before_ = hashState(game);
        titleAt_ = variables.actor[slot::title].position;
        recorded_ = recordedFrames();
        titleFrame_ = game.frame;
        frame();
        ASSERT_TRUE(attractPlaying());
    }
    void expectTitleAsBefore() {
        EXPECT_EQ(game.floor, 0);
        EXPECT_EQ(recordedFrames(), recorded_) << "no frame of the run entered the title's recording";
        const auto at = variables.actor[slot::title].position;
        EXPECT_EQ(at.x, titleAt_.x);
        EXPECT_EQ(at.y, titleAt_.y);
        EXPECT_TRUE(variables.actor[slot::replayMark].died) << "the REPLAY mark went with the run";
    }
    // The title's game from its reset to now, recorded and kept, replays to the hashes seen live.
    void expectTheTitlesRecordingReplays() {
        endReplays(game);
        const auto recording = quillon::replay::readReplay("replays/last.rep", controls::recorded);
        checkLogicVersion(recording.header);
        startRecordedGame(game, recording.header);
        quillon::replay::Playback playback(controls::recorded, recording);
        std::vector<std::uint64_t> replayed;
        quillon::input::InputRecord input;
        while (playback.next(input)) {
            quillon::input::applyInput(controls::recorded, input);
            updateGame(game);
            replayed.push_back(hashState(game));
        }
        endRecordedGame();
        EXPECT_EQ(replayed, hashes_);
    }

    const BestRunFiles files_ = bestRunFiles("scores.txt", "replays");
    std::vector<std::uint64_t> hashes_;
    std::uint64_t before_ = 0;
    quillon::system::Actor::Vec3 titleAt_{};
    std::uint32_t recorded_ = 0;
    std::int32_t titleFrame_ = 0;
};

// Half a minute of the loop's 60 frames a second, counted in frames, whatever the clock says.
TEST_F(AttractTest, TheRunStartsOnTheTitlesIdleFrame1800) {
    frames(30 * 60 - 1);
    EXPECT_FALSE(attractPlaying());
    frame();
    EXPECT_TRUE(attractPlaying());
}

// The delay a test of the real program sets, in whole seconds; anything else stops the program.
TEST_F(AttractTest, QuillonAttractDelayShortensTheWaitAndABadValueIsRefused) {
    setenv("QUILLON_ATTRACT_DELAY", "2", 1);
    offerAttract(files_);
    frames(2 * 60 - 1);
    EXPECT_FALSE(attractPlaying());
    frame();
    EXPECT_TRUE(attractPlaying());
    for (const char* bad : {"", "0", "-2", "+2", " 2", "2s", "1.5", "3601", "99999999999999999999"}) {
        setenv("QUILLON_ATTRACT_DELAY", bad, 1);
        try {
            offerAttract(files_);
            ADD_FAILURE() << "\"" << bad << "\" was taken";
        } catch (const util::Exception& e) {
            EXPECT_NE(std::string(e.what()).find("QUILLON_ATTRACT_DELAY="), std::string::npos) << e.what();
        }
    }
}

TEST_F(AttractTest, AKeyStopsTheRunAtOnceAndTheTitlesGameGoesOnAsIfItHadNotPlayed) {
    idleUntilAttract();
    frame();
    EXPECT_GE(game.floor, 1) << "the run shows from its first floor, its time on the title played out unseen";
    frames(119);
    EXPECT_FALSE(variables.actor[slot::replayMark].died) << "the REPLAY mark shows";
    EXPECT_NE(hashState(game), before_) << "the recorded game plays";

    tap(SDLK_x);
    EXPECT_FALSE(attractPlaying());
    EXPECT_TRUE(quillon::GameMain::frameHeld()) << "the key that stopped the run is for nothing else";
    EXPECT_EQ(hashState(game), before_);
    expectTitleAsBefore();

    // A game played after it: down the stairs and on, in the same recording as the title.
    testsupport::RandomPlayer player(17, 300);
    for (int i = 0; player.deepestFloor < 1; ++i) {
        ASSERT_LT(i, 5000) << "never went down the stairs";
        player.chooseInput(game, input);
        frame();
    }
    expectTheTitlesRecordingReplays();
}

TEST_F(AttractTest, TheRunsEndGivesTheTitleBackAndItsRecordingGoesOn) {
    idleUntilAttract();
    for (int i = 0; attractPlaying(); ++i) {
        ASSERT_LT(i, 3000) << "the run never ended";
        frame();
    }
    // That frame went on with the title's game.
    EXPECT_FALSE(quillon::GameMain::frameHeld());
    EXPECT_EQ(game.frame, titleFrame_ + 1);
    EXPECT_EQ(recordedFrames(), recorded_ + 1);
    frames(30);
    expectTheTitlesRecordingReplays();
}

TEST_F(AttractTest, InputKeepsTheTitleFromBeingIdleAndAModeWithoutARecordingStaysOnTheTitle) {
    frames(attractIdleFrames - 10);
    tap(SDLK_x);
    frames(20);
    EXPECT_FALSE(attractPlaying()) << "the key began the half minute again";
    input.click(1);
    frames(attractIdleFrames - 10);
    EXPECT_FALSE(attractPlaying()) << "so did the click";

    tap(SDLK_F8);  // easy mode, whose run has no recording
    ASSERT_TRUE(game.easyMode);
    frames(attractIdleFrames + 10);
    EXPECT_FALSE(attractPlaying());
    EXPECT_FALSE(playingRecording());
}

// A player reading the options screen over the title is not away.
TEST_F(AttractTest, TheOptionsScreenOverTheTitleIsNoIdleTitle) {
    quillon::shell::Options::open();
    frames(attractIdleFrames + 10);
    EXPECT_FALSE(attractPlaying());
    quillon::shell::Options::close();
    idleUntilAttract();  // and once it is closed, the half minute counts again
}

}  // namespace
