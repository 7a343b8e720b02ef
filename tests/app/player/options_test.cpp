// The options screen as the program connects it: key sequences on it and what settings.txt holds
// after them (a real file, written by the merging write), the key and pad bindings it makes, and a
// key bound twice refused with a line on the screen.
#include "quillon/shell/options.hpp"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "app/connect.hpp"
#include "app/player/optionentries.hpp"
#include "quillon/input/gamepad.hpp"
#include "quillon/input/inputsources.hpp"
#include "quillon/input/keybindings.hpp"
#include "quillon/loophooks.hpp"
#include "quillon/shell/frame.hpp"
#include "quillon/shell/settings.hpp"
#include "quillon/shell/volume.hpp"
#include "quillon/sortie/assists.hpp"
#include "support/frame_readback.hpp"
#include "support/loop_frame.hpp"
#include "support/sdl_fixture.hpp"
#include "support/scratch_folder.hpp"
#include "util/keyboard.hpp"

namespace {

using quillon::input::Gamepad;
using quillon::input::KeyBindings;
using quillon::shell::Options;
using quillon::shell::Settings;

// What the player does in one frame: keys held (pressed where they were up), or a key or pad button
// pushed as an event, the way a binding reads them.
struct Step {
    enum Kind { keys, keyEvent, padButton, padAxis, click } kind;
    std::vector<int> down;
    int code = 0;
    int value = 0;
    int x = 200;  // a click's, in the window's pixels at 1x
};
Step hold(std::initializer_list<int> down) { return {Step::keys, std::vector<int>(down)}; }
Step keyEvent(int key) { return {Step::keyEvent, {}, key}; }
Step padButton(int button) { return {Step::padButton, {}, button}; }
Step padAxis(int axis, int value) { return {Step::padAxis, {}, axis, value}; }
// A click of button on the options screen's row (0 the top one shown), at the window's 1x scale.
Step clickRow(int row, int button) { return {Step::click, {}, row, button}; }
// The same at x: 403 is on a value's "<", 430 on the value; button 0: the mouse moves there alone.
Step clickAt(int row, int button, int x) { return {Step::click, {}, row, button, x}; }

class OptionsTest : public testsupport::GlTest {
protected:
    void SetUp() override {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        quillon::loopHooks = {};
        app::connectGame();
        quillon::loopHooks.updateGame = nullptr;
        quillon::loopHooks.resetGame = nullptr;
        quillon::loopHooks.frameInput = nullptr;
        quillon::loopHooks.endRun = nullptr;
        quillon::loopHooks.afterDraw = nullptr;
        begin();
    }
    // A fresh start from a settings file with a line of the player's own.
    void begin() {
        std::ofstream(settings()) << "# the player's own line\nmute = off\n";
        Settings::load(settings().string());
        quillon::sortie::assists = {};
        Options::close();
        quillon::shell::setUp();
        frame({});
    }
    void TearDown() override {
        quillon::shell::tearDown();
        Options::close();
        quillon::loopHooks = {};
    }
    std::filesystem::path settings() const { return folder.path() / "settings.txt"; }
    std::string file() const {
        std::ostringstream text;
        text << std::ifstream(settings()).rdbuf();
        return text.str();
    }

    static void frame(std::initializer_list<int> down) {
        testsupport::loopFrame(down, testsupport::FrameEnd::input);
    }
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }
    // Each step, then a frame with nothing held, so that the next press is a new one.
    static void play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SDL_Event e{};
            switch (step.kind) {
            case Step::keys: break;
            case Step::keyEvent:
                e.type = SDL_KEYDOWN;
                e.key.keysym.sym = static_cast<SDLKey>(step.code);
                push(e);
                break;
            case Step::padButton:
                e.type = SDL_JOYBUTTONDOWN;
                e.jbutton.button = static_cast<Uint8>(step.code);
                e.jbutton.state = SDL_PRESSED;
                push(e);
                break;
            case Step::padAxis:
                e.type = SDL_JOYAXISMOTION;
                e.jaxis.axis = static_cast<Uint8>(step.code);
                e.jaxis.value = static_cast<Sint16>(step.value);
                push(e);
                break;
            case Step::click: {
                const Uint16 x = static_cast<Uint16>(step.x);
                const Uint16 y = static_cast<Uint16>(Options::firstRowTop + step.code * Options::rowHeight + 10);
                e.type = SDL_MOUSEMOTION;
                e.motion.x = x;
                e.motion.y = y;
                push(e);
                if (step.value == 0) break;  // the mouse moved, no click
                SDL_Event click{};
                click.type = SDL_MOUSEBUTTONDOWN;
                click.button.button = static_cast<Uint8>(step.value);
                click.button.state = SDL_PRESSED;
                click.button.x = x;
                click.button.y = y;
                push(click);
                click.type = SDL_MOUSEBUTTONUP;
                click.button.state = SDL_RELEASED;
                push(click);
                break;
            }
            }
            std::uint8_t keys[util::Keyboard::keyCount] = {};
            for (const int key : step.down) keys[key] = 1;
            testsupport::loopFrame(keys, testsupport::FrameEnd::input);
            frame({});
        }
    }

    testsupport::ScratchFolder folder{"quillon-options"};
};

// O, then down to entry n, then the steps.
std::vector<Step> atEntry(int n, std::initializer_list<Step> then) {
    std::vector<Step> steps = {hold({SDLK_o})};
    steps.insert(steps.end(), static_cast<std::size_t>(n), hold({SDLK_DOWN}));
    steps.insert(steps.end(), then);
    return steps;
}

TEST_F(OptionsTest, KeySequencesWriteTheirChoicesIntoTheSettingsFile) {
    const std::string kept = "# the player's own line\nmute = off\n";
    struct Case { const char* what; std::vector<Step> steps; std::string added; };
    const Case cases[] = {
        {"sound one step down", {hold({SDLK_o}), hold({SDLK_LEFT})}, "sound_volume = 9\n"},
        {"the loudest stays", {hold({SDLK_o}), hold({SDLK_RIGHT})}, ""},
        {"music two down with S", {hold({SDLK_o}), hold({SDLK_s}), hold({SDLK_LEFT}), hold({SDLK_a})},
         "music_volume = 8\n"},
        {"autofire on with Enter", atEntry(3, {hold({SDLK_RETURN})}),
         "autofire = on\n"},
        {"autofire's rate up", atEntry(4, {hold({SDLK_RIGHT})}),
         "autofire_rate = 10\n"},
        {"arrival grace on", atEntry(6, {hold({SDLK_RIGHT})}),
         "assist.arrival_grace = on\n"},
        {"the stairs beacon on", atEntry(8, {hold({SDLK_RETURN})}),
         "assist.stairs_beacon = on\n"},
        {"walk up on I", atEntry(10, {hold({SDLK_RETURN}), keyEvent(SDLK_i)}),
         "key.walk_up = i\n"},
        {"shoot on space", atEntry(14, {hold({SDLK_RETURN}), keyEvent(SDLK_SPACE)}),
         "key.shoot = space\n"},
        {"a binding cancelled with Esc", atEntry(10, {hold({SDLK_RETURN}), keyEvent(SDLK_ESCAPE)}),
         ""},
        {"the pad's fire on button 2", atEntry(26, {hold({SDLK_RETURN}), padButton(2)}),
         "pad.fire = button 2\n"},
        {"the pad's walk on axis 6", atEntry(22, {hold({SDLK_RETURN}), padAxis(6, -30000)}),
         "pad.walk_x = axis 6\n"},
        {"a right click on the music's row: one step down", {hold({SDLK_o}), clickRow(1, SDL_BUTTON_RIGHT)},
         "music_volume = 9\n"},
        {"a left click on autofire's row turns it on", {hold({SDLK_o}), clickRow(3, SDL_BUTTON_LEFT)},
         "autofire = on\n"},
        {"a click on the music's \"<\" lowers it", {hold({SDLK_o}), clickAt(1, SDL_BUTTON_LEFT, 403)},
         "music_volume = 9\n"},
        {"a click on the loudest sound's value doesn't wrap it to silence",
         {hold({SDLK_o}), clickAt(0, SDL_BUTTON_LEFT, 430)}, ""},
        {"the wheel down over the music's row lowers it", {hold({SDLK_o}), clickAt(1, SDL_BUTTON_WHEELDOWN, 300)},
         "music_volume = 9\n"},
        {"the wheel up at the loudest stays", {hold({SDLK_o}), clickAt(1, SDL_BUTTON_WHEELUP, 300)}, ""},
        {"the mouse moved onto the rate's row, then Right", {hold({SDLK_o}), clickAt(4, 0, 300), hold({SDLK_RIGHT})},
         "autofire_rate = 10\n"},
        {"up from the top is back, which closes",
         {hold({SDLK_o}), hold({SDLK_UP}), hold({SDLK_RETURN}), hold({SDLK_LEFT})}, ""},
        {"Esc closes before the step", {hold({SDLK_o}), hold({SDLK_ESCAPE}), hold({SDLK_LEFT})}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        play(c.steps);
        EXPECT_EQ(file(), kept + c.added);
    }
}

TEST_F(OptionsTest, AKeyBoundTwiceIsRefusedWithALineOnTheScreen) {
    // Walk left (the 12th entry) onto D, walk right's key: refused, and nothing written.
    play(atEntry(11, {hold({SDLK_RETURN}), keyEvent(SDLK_d)}));
    ASSERT_NE(Options::message(), nullptr);
    EXPECT_EQ(KeyBindings::key(1), SDLK_a);
    // A key the menus keep is refused too.
    play({hold({SDLK_RETURN}), keyEvent(SDLK_t)});
    ASSERT_NE(Options::message(), nullptr);
    EXPECT_EQ(file(), "# the player's own line\nmute = off\n");
    // Once walk right has moved away, D is free.
    play({hold({SDLK_DOWN}), hold({SDLK_DOWN}), hold({SDLK_RETURN}), keyEvent(SDLK_l), hold({SDLK_UP}), hold({SDLK_UP}),
          hold({SDLK_RETURN}), keyEvent(SDLK_d)});
    EXPECT_EQ(Options::message(), nullptr);
    EXPECT_EQ(file(), "# the player's own line\nmute = off\nkey.walk_right = l\nkey.walk_left = d\n");
}

TEST_F(OptionsTest, AReboundKeyWalksAndItsOldKeyNoLonger) {
    play(atEntry(10, {hold({SDLK_RETURN}), keyEvent(SDLK_i), hold({SDLK_ESCAPE})}));
    ASSERT_FALSE(Options::isOpen());
    frame({SDLK_i});
    EXPECT_TRUE(util::Keyboard::keys[SDLK_w].pressedThisFrame());
    frame({});
    frame({SDLK_w});
    EXPECT_FALSE(util::Keyboard::keys[SDLK_w].pressed);
    // The defaults back from the screen: W walks again.
    play(atEntry(21, {hold({SDLK_RETURN}), hold({SDLK_ESCAPE})}));
    frame({SDLK_w});
    EXPECT_TRUE(util::Keyboard::keys[SDLK_w].pressedThisFrame());
    EXPECT_NE(file().find("key.walk_up = w\n"), std::string::npos) << file();
}

TEST_F(OptionsTest, TheVolumesReachTheMixerAndMuteStillSilencesBoth) {
    play({hold({SDLK_o}), hold({SDLK_LEFT}), hold({SDLK_LEFT}), hold({SDLK_DOWN}), hold({SDLK_LEFT})});
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME * 8 / 10);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME * 9 / 10);
    play({hold({SDLK_m})});
    EXPECT_EQ(Mix_Volume(-1, -1), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    play({hold({SDLK_m})});
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME * 9 / 10);
}

TEST_F(OptionsTest, OpensOnlyWhereTheProgramSaysAndHoldsTheGameWhileOpen) {
    static int updates = 0;
    quillon::loopHooks.updateGame = [] { ++updates; };
    const auto step = [](std::initializer_list<int> down) {
        testsupport::loopFrame(down, testsupport::FrameEnd::update);
    };
    Options::opensHere = [] { return false; };
    step({SDLK_o});
    EXPECT_FALSE(Options::isOpen());
    step({});
    Options::opensHere = [] { return true; };
    updates = 0;
    step({SDLK_o});
    EXPECT_TRUE(Options::isOpen());
    step({});
    step({SDLK_o});  // the same key closes it, and the frame that closes is still held
    EXPECT_FALSE(Options::isOpen());
    EXPECT_EQ(updates, 0);
    step({});
    EXPECT_EQ(updates, 1);
}

TEST_F(OptionsTest, ThePadsLineShowsWhatThePadPressesNow) {
    play({hold({SDLK_o})});
    const testsupport::Frame none = testsupport::drawnFrame();
    // A pad's first event: it is there, and nothing is pressed on it.
    SDL_Event axis{};
    axis.type = SDL_JOYAXISMOTION;
    push(axis);
    frame({});
    const testsupport::Frame idle = testsupport::drawnFrame();
    EXPECT_GT(testsupport::difference(none, idle).pixels, 20) << "no pad: the line says so";
    play({padButton(3)});
    const testsupport::Frame pressed = testsupport::drawnFrame();
    const testsupport::FrameDifference changed = testsupport::difference(idle, pressed);
    EXPECT_GT(changed.pixels, 20);
    EXPECT_LT(changed.y, 70) << "on the pad's line at the bottom, " << changed.x << ", " << changed.y;
    SDL_Event up{};
    up.type = SDL_JOYBUTTONUP;
    up.jbutton.button = 3;
    up.jbutton.state = SDL_RELEASED;
    push(up);
    frame({});
    EXPECT_EQ(testsupport::difference(idle, testsupport::drawnFrame()).pixels, 0);
}

}  // namespace
