// The pause of the frame loop: what starts and ends it, what a paused frame leaves alone, the music
// and the pacer's schedule on resume.
#include "quillon/shell/pause.hpp"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "quillon/benris.hpp"
#include "quillon/gamemain.hpp"
#include "quillon/loophooks.hpp"
#include "quillon/shell/frame.hpp"
#include "quillon/shell/settings.hpp"
#include "quillon/overlay.hpp"
#include "quillon/system/actorupdate.hpp"
#include "quillon/system/variables.hpp"
#include "support/sdl_fixture.hpp"
#include "util/fps.hpp"
#include "util/keyboard.hpp"
#include "util/mouse.hpp"

namespace {

using quillon::GameMain;
using quillon::loopHooks;
using quillon::shell::Pause;
using util::Keyboard;

int gameUpdates = 0;
int resets = 0;
bool escapeIsTheGames = false;
std::uint32_t now = 1000;

std::uint32_t fakeTicks() { return now; }
void fakeDelay(std::uint32_t ms) { now += ms; }

class PauseTest : public testsupport::GlTest {
protected:
    void SetUp() override {
        loopHooks = {};
        loopHooks.handleEvent = quillon::shell::handleEvent;
        loopHooks.controls = quillon::shell::controls;
        loopHooks.updateActor = quillon::system::updateActor;
        loopHooks.updateGame = [] { ++gameUpdates; };
        loopHooks.resetGame = [] { ++resets; };
        Pause::escapePauses = [] { return !escapeIsTheGames; };
        gameUpdates = 0;
        resets = 0;
        escapeIsTheGames = false;
        quillon::running = true;
        quillon::actorListShown = false;
        quillon::createText(0, u"a");
        util::FPS::setUp(&fakeTicks, &fakeDelay);
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        // The shell's controls step mutes on M and writes the choice: into a file of this test's
        // own, not beside the other tests, whose start-up would read it.
        quillon::shell::Settings::load(settingsFile());
        frame();  // whatever the last test left held is released
    }
    void TearDown() override {
        if (Pause::paused()) Pause::resume();
        frame();
        util::FPS::setUp();
        loopHooks = {};
        Pause::escapePauses = nullptr;
        std::remove(settingsFile().c_str());
    }
    static std::string settingsFile() { return testing::TempDir() + "pause-test-settings.txt"; }

    // One frame of the loop up to the update, with the given keys down (none held from before).
    static void frame(std::initializer_list<int> down = {}) {
        Uint8 state[Keyboard::keyCount] = {};
        for (const int key : down) state[key] = 1;
        GameMain::pollEvents();
        Keyboard::sample(state, Keyboard::keyCount);
        util::Mouse::advanceFrame();
        GameMain::completeInput();
        GameMain::update();
    }
    static void tap(int key) {
        frame({key});
        frame();
    }
    static std::int32_t actorFrame() { return quillon::system::variables.actor[0].frame; }

    static void pushActive(Uint8 gain, Uint8 state) {
        SDL_Event event{};
        event.type = SDL_ACTIVEEVENT;
        event.active.gain = gain;
        event.active.state = state;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }
};

TEST_F(PauseTest, PausedFramesUpdateNeitherGameNorActorsAndTheResumingFrameIsStillPaused) {
    frame();
    const int updates = gameUpdates;
    const std::int32_t frames = actorFrame();
    frame({SDLK_p});  // the pressing frame is already paused
    EXPECT_TRUE(Pause::paused());
    for (int i = 0; i < 30; ++i) frame({SDLK_w});
    EXPECT_EQ(gameUpdates, updates);
    EXPECT_EQ(actorFrame(), frames);
    EXPECT_EQ(Mix_PausedMusic(), 1);

    frame({SDLK_p});  // the resuming frame: the P never reaches the game
    EXPECT_FALSE(Pause::paused());
    EXPECT_EQ(gameUpdates, updates);
    frame();
    EXPECT_EQ(gameUpdates, updates + 1);
    EXPECT_EQ(actorFrame(), frames + 1);
    EXPECT_EQ(Mix_PausedMusic(), 0);
}

TEST_F(PauseTest, ResumingRestartsThePacersScheduleFromNow) {
    util::FPS::step();
    frame({SDLK_p});
    now += 5000;  // a long pause
    frame({SDLK_ESCAPE});
    EXPECT_FALSE(Pause::paused());
    EXPECT_EQ(util::FPS::nextFrameTime, now - util::FPS::startTicks);
    const std::uint32_t before = now;
    util::FPS::step();
    EXPECT_EQ(now - before, 16u) << "the next frame waits its turn instead of running behind";
}

TEST_F(PauseTest, LosingTheFocusOrBeingMinimisedPausesButNotTheFocusComingBackAtOnce) {
    struct Case { const char* what; std::initializer_list<std::pair<Uint8, Uint8>> events; bool pauses; };
    const Case cases[] = {
        {"input focus lost", {{0, SDL_APPINPUTFOCUS}}, true},
        {"minimised", {{0, SDL_APPACTIVE}}, true},
        {"pointer left the window", {{0, SDL_APPMOUSEFOCUS}}, false},
        {"focus lost and back in one queue", {{0, SDL_APPINPUTFOCUS}, {1, SDL_APPINPUTFOCUS}}, false},
        {"focus gained", {{1, SDL_APPINPUTFOCUS | SDL_APPACTIVE}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [gain, state] : c.events) pushActive(gain, state);
        const int updates = gameUpdates;
        frame();
        EXPECT_EQ(Pause::paused(), c.pauses);
        EXPECT_EQ(gameUpdates, updates + (c.pauses ? 0 : 1));
        // It stays paused until the player resumes, focus or no focus.
        pushActive(1, SDL_APPINPUTFOCUS);
        frame();
        EXPECT_EQ(Pause::paused(), c.pauses);
        if (Pause::paused()) tap(SDLK_p);
        EXPECT_FALSE(Pause::paused());
    }
}

TEST_F(PauseTest, EscapePausesOnlyInPlayWithTheActorListClosed) {
    escapeIsTheGames = true;  // the end screen
    tap(SDLK_ESCAPE);
    EXPECT_FALSE(Pause::paused());
    escapeIsTheGames = false;
    quillon::actorListShown = true;
    tap(SDLK_ESCAPE);
    EXPECT_FALSE(Pause::paused());
    quillon::actorListShown = false;
    tap(SDLK_ESCAPE);
    EXPECT_TRUE(Pause::paused());
    tap(SDLK_ESCAPE);
    EXPECT_FALSE(Pause::paused());
}

TEST_F(PauseTest, ThePauseScreenLeadsBackToTheTitleOrQuits) {
    tap(SDLK_p);
    tap(SDLK_m);  // another key does nothing
    EXPECT_TRUE(Pause::paused());
    tap(SDLK_t);
    EXPECT_FALSE(Pause::paused());
    EXPECT_EQ(resets, 1);

    tap(SDLK_p);
    frame({SDLK_q});
    EXPECT_FALSE(quillon::running);
    EXPECT_TRUE(Pause::paused()) << "the loop ends on a paused frame";
    EXPECT_EQ(resets, 1);
}

TEST_F(PauseTest, TheWindowClosesWhilePaused) {
    tap(SDLK_p);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 0);
    EXPECT_FALSE(GameMain::pollEvents());
    EXPECT_TRUE(Pause::paused());
}

}  // namespace
