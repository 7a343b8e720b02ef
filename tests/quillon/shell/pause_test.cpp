// The pause of the frame loop: what starts and ends it, what a paused frame leaves alone, the music
// and the pacer's schedule on resume.
#include "quillon/shell/pause.hpp"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "quillon/benris.hpp"
#include "quillon/gamemain.hpp"
#include "quillon/loophooks.hpp"
#include "quillon/shell/frame.hpp"
#include "quillon/shell/settings.hpp"
#include "quillon/system/actorupdate.hpp"
#include "quillon/system/variables.hpp"
#include "support/loop_frame.hpp"
#include "support/sdl_fixture.hpp"
#include "util/fps.hpp"

namespace {

using quillon::GameMain;
using quillon::loopHooks;
using quillon::shell::Pause;

constexpr quillon::input::InputSource key(int symbol) { return {quillon::input::InputSource::Kind::key, symbol}; }

int gameUpdates = 0;
int resets = 0;
bool escapeIsElsewhere = false;  // the program gives Esc to another reader this frame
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
        Pause::keys = {key(SDLK_p), key(SDLK_ESCAPE), key(SDLK_t), key(SDLK_q)};
        Pause::takesBack = [] { return !escapeIsElsewhere; };
        gameUpdates = 0;
        resets = 0;
        escapeIsElsewhere = false;
        quillon::running = true;
        // M mutes on the pause screen too and writes the choice: into a file of this test's own,
        // not the settings.txt of the folder the tests share, which the next to start the shell reads.
        quillon::shell::Settings::load(settingsFile());
        quillon::createText(0, u"a");
        util::FPS::setUp(&fakeTicks, &fakeDelay);
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        frame();  // whatever the last test left held is released
    }
    void TearDown() override {
        if (Pause::paused()) Pause::resume();
        frame();
        util::FPS::setUp();
        loopHooks = {};
        Pause::takesBack = nullptr;
        Pause::keys = {};
        std::filesystem::remove(settingsFile());
    }
    static std::string settingsFile() {
        return (std::filesystem::temp_directory_path() / ("quillon-pause-" + std::to_string(getpid()) + ".txt")).string();
    }

    // One frame of the loop up to the update, with the given keys down (none held from before).
    static void frame(std::initializer_list<int> down = {}) {
        testsupport::loopFrame(down, testsupport::FrameEnd::update);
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

TEST_F(PauseTest, EscapePausesAndResumesOnlyWhenTheProgramGivesItThePause) {
    escapeIsElsewhere = true;  // the end screen's, the actor list's
    tap(SDLK_ESCAPE);
    EXPECT_FALSE(Pause::paused());
    escapeIsElsewhere = false;
    tap(SDLK_ESCAPE);
    EXPECT_TRUE(Pause::paused());
    escapeIsElsewhere = true;  // the actor list's, opened on the pause screen
    tap(SDLK_ESCAPE);
    EXPECT_TRUE(Pause::paused());
    escapeIsElsewhere = false;
    tap(SDLK_ESCAPE);
    EXPECT_FALSE(Pause::paused());
}

TEST_F(PauseTest, ThePauseScreenLeadsBackToTheTitleOrQuits) {
    tap(SDLK_p);
    tap(SDLK_k);  // a key of no control does nothing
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
