// The extra input sources from pushed SDL events (no device needed), given the game's controls: the
// pad and the arrow keys land in the same key and mouse state the keyboard and mouse fill, and
// autofire re-presses a held button.
#include "quillon/input/inputsources.hpp"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

#include "quillon/cursor.hpp"
#include "quillon/input/gamepad.hpp"
#include "quillon/input/keybindings.hpp"
#include "quillon/loophooks.hpp"
#include "quillon/shell/settings.hpp"
#include "quillon/sortie/controls.hpp"
#include "support/built_catalogues.hpp"
#include "support/loop_frame.hpp"
#include "support/scratch_folder.hpp"
#include "support/sdl_fixture.hpp"
#include "util/keyboard.hpp"
#include "util/mouse.hpp"

namespace {

using quillon::input::Gamepad;
using quillon::input::InputSources;
using quillon::input::KeyBindings;
namespace controls = quillon::sortie::controls;
using util::ButtonState;
using util::Keyboard;
using util::Mouse;

// The player's world position, read by the aim hook. SetUp resets onStairs but not these two, so a
// test that moves the player has to put it back.
double playerX = 40, playerY = -20;
bool onStairs = false;

class InputSourcesTest : public testsupport::GlTest {
protected:
    // Brings the shared input state to a known start: no waiting events, default settings, the
    // game's actions and mapping, the hooks, and nothing pressed. The actions are given before the
    // mapping is loaded, because the settings lines name them.
    void SetUp() override {
        SDL_Event event;
        // Events left from opening the window or from an earlier test would otherwise count as
        // input in the first frame.
        while (SDL_PollEvent(&event) != 0) {
        }
        // The file does not exist, so the mapping starts from its defaults.
        quillon::shell::Settings::load(missingFile());
        Gamepad::setActions(controls::padActions, controls::pad::count);
        InputSources::configure(controls::sourceMap);
        Gamepad::loadMapping(quillon::shell::Settings::source());
        // Pushed events reach the sources through this hook when the frame drains the SDL queue.
        quillon::loopHooks.handleEvent = InputSources::handleEvent;
        // The sources alone: the shell's mute and pause would take the Start and Back buttons' keys.
        quillon::loopHooks.controls = [] {
            InputSources::apply();
            return false;
        };
        InputSources::setUp();
        InputSources::autofire = false;
        // In the cursor's logical pixels, from the world positions.
        InputSources::aimOrigin = [](double& x, double& y) {
            // World to logical picture: the origin moves to the centre and y turns downwards, so
            // the player at (40, -20) is at (360, 260).
            x = playerX + 320;
            y = 240 - playerY;
            return true;
        };
        InputSources::clickTarget = [](int action, double& x, double& y) {
            x = 320;  // the stairs at world (0, -120)
            y = 360;
            // The target is filled in either way; the return value says whether the click may
            // happen, here just for the stairs action with the player on them.
            return action == controls::pad::stairs && onStairs;
        };
        onStairs = false;
        // A known place for the mouse; a later test checks that it stays there when no source
        // moves it.
        Mouse::x = 10;
        Mouse::y = 10;
        // Empty frames let a press or release left by the previous test run out, so that the frame
        // counters start from rest.
        for (int i = 0; i < 3; ++i) frame();
    }
    // The hooks and the sources are global and outlive the fixture, so they are unhooked here.
    void TearDown() override {
        InputSources::shutdown();
        quillon::loopHooks.handleEvent = nullptr;
        quillon::loopHooks.controls = nullptr;
        InputSources::aimOrigin = nullptr;
        InputSources::clickTarget = nullptr;
    }
    // The settings files of this test, in a folder of its own: the tests run side by side.
    std::string missingFile() const { return (scratch_.path() / "no-such-settings.txt").string(); }
    std::filesystem::path settingsFile(const char* name) const { return scratch_.path() / name; }
    const testsupport::ScratchFolder scratch_{"quillon-input"};

    // The loop's input step with the given keys down.
    static void frame(std::initializer_list<int> down = {}) {
        testsupport::loopFrame(down, testsupport::FrameEnd::input);
    }

    // A failed assertion returns from this helper only; the calling test goes on.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }
    // A pad event reports a change, so the axis keeps its value over the following frames until
    // another event changes it. The value must fit 16 bits: -32768 to 32767.
    static void axis(int index, int value) {
        SDL_Event e{};
        e.type = SDL_JOYAXISMOTION;
        e.jaxis.axis = static_cast<Uint8>(index);
        e.jaxis.value = static_cast<Sint16>(value);
        push(e);
    }
    static void button(int index, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        e.jbutton.button = static_cast<Uint8>(index);
        e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        push(e);
    }
    // One value holds the whole hat, so a new one replaces all directions and 0 centres it.
    static void hat(Uint8 value) {
        SDL_Event e{};
        e.type = SDL_JOYHATMOTION;
        e.jhat.value = value;
        push(e);
    }
    static void mouseButton(int b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<Uint8>(b);
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        push(e);
    }
    // Sends the event alone. The sampled key state comes from the argument of frame(), so a test
    // can give the two separately or together.
    static void key(int symbol, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = static_cast<SDLKey>(symbol);
        push(e);
    }
    static bool held(int key) { return Keyboard::keys[key].pressed; }
    // SDL counts mouse buttons from 1, the array from 0.
    static const ButtonState& left() { return Mouse::buttons[SDL_BUTTON_LEFT - 1]; }
    static const ButtonState& right() { return Mouse::buttons[SDL_BUTTON_RIGHT - 1]; }
    // The crosshair in world coordinates, as the game reads it.
    static std::pair<double, double> cursor() { return {quillon::Cursor::x - 320.0, 240.0 - quillon::Cursor::y}; }
};

TEST_F(InputSourcesTest, SticksHatAndArrowKeysWalkAsWASD) {
    struct Case { const char* what; int axis0, axis1; Uint8 hat; int arrow; bool w, a, s, d; };
    // Each case gives both axes and the hat, so it also undoes the case before it. Upwards is
    // negative on axis 1. Half of full deflection is about 16384: 15000 does not walk yet, and the
    // 9000 downwards beside a strong push to the right does not add S.
    const Case cases[] = {
        {"stick up-left", -30000, -30000, 0, 0, true, true, false, false},
        {"stick right, a little down", 30000, 9000, 0, 0, false, false, false, true},
        {"stick inside the dead zone", 7000, -7000, 0, 0, false, false, false, false},
        {"stick less than half way", 15000, 0, 0, 0, false, false, false, false},
        {"hat down-right", 0, 0, SDL_HAT_RIGHTDOWN, 0, false, false, true, true},
        {"arrow up", 0, 0, 0, SDLK_UP, true, false, false, false},
        {"arrow left", 0, 0, 0, SDLK_LEFT, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        axis(0, c.axis0);
        axis(1, c.axis1);
        hat(c.hat);
        // The arrow goes in as a sampled key, the way a real keyboard's would, and not as an
        // event.
        if (c.arrow != 0) frame({c.arrow});
        else frame();
        EXPECT_EQ(held(SDLK_w), c.w);
        EXPECT_EQ(held(SDLK_a), c.a);
        EXPECT_EQ(held(SDLK_s), c.s);
        EXPECT_EQ(held(SDLK_d), c.d);
    }
}

TEST_F(InputSourcesTest, APadKeyCountsItsFramesLikeAKeyAndMergesWithTheKeyboard) {
    // The stick is pushed once and held. The frame counter of W then runs 1, 2, 3 and 4 while
    // first the stick, then both, then the key alone hold it: the press lasts as long as either
    // source does.
    axis(1, -32767);
    frame();
    EXPECT_TRUE(Keyboard::keys[SDLK_w].pressedThisFrame());
    frame();
    frame({SDLK_w});  // the real key joins in: still one press, held for three frames
    EXPECT_EQ(Keyboard::keys[SDLK_w].frames, 3);
    axis(1, 0);
    frame({SDLK_w});
    EXPECT_EQ(Keyboard::keys[SDLK_w].frames, 4);
    frame();
    EXPECT_TRUE(Keyboard::keys[SDLK_w].releasedThisFrame());
    frame();
    // The counter restarts at the release and then counts the frames since: 1 in the frame of the
    // release, 2 here.
    EXPECT_EQ(Keyboard::keys[SDLK_w].frames, 2);
}

TEST_F(InputSourcesTest, ButtonsAndTriggersPressTheMouseButtonsAndKeys) {
    // A case names either a key or a mouse button and leaves the other 0. The value matters for
    // axes alone.
    struct Case { const char* what; bool isAxis; int index; int value; int key; int mouse; };
    const Case cases[] = {
        {"RB shoots", false, 5, 1, 0, SDL_BUTTON_LEFT},
        {"RT shoots", true, 5, 32767, 0, SDL_BUTTON_LEFT},
        {"LB special", false, 4, 1, 0, SDL_BUTTON_RIGHT},
        {"Start is P", false, 7, 1, SDLK_p, 0},
        {"Back is Esc", false, 6, 1, SDLK_ESCAPE, 0},
        {"X is F8", false, 2, 1, SDLK_F8, 0},
        {"Y is F9", false, 3, 1, SDLK_F9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.isAxis) axis(c.index, c.value);
        else button(c.index, true);
        frame();
        // Bound by reference, so the checks below see the state change from frame to frame. The
        // mouse index is worked out only when there is no key, and so never becomes -1.
        const ButtonState& state = c.key != 0 ? Keyboard::keys[c.key] : Mouse::buttons[c.mouse - 1];
        EXPECT_TRUE(state.pressedThisFrame());
        frame();
        EXPECT_TRUE(state.pressed);
        EXPECT_FALSE(state.pressedThisFrame());
        // A trigger's axis runs over the full range, so at rest it is at the lowest value and not
        // at 0.
        if (c.isAxis) axis(c.index, -32768);  // a trigger at rest
        else button(c.index, false);
        frame();
        EXPECT_TRUE(state.releasedThisFrame());
    }
    // A trigger at rest and the left trigger press nothing.
    axis(2, 32767);
    frame();
    EXPECT_FALSE(left().pressed || right().pressed);
}

TEST_F(InputSourcesTest, TheRightStickAimsAtAFixedDistanceUntilTheMouseMoves) {
    axis(3, 0);
    // Up is negative on the stick but positive in the world, hence the added distance below.
    axis(4, -32767);  // straight up
    frame();
    auto [x, y] = cursor();
    EXPECT_NEAR(x, playerX, 1);
    EXPECT_NEAR(y, playerY + controls::padAimDistance, 1);

    axis(4, 0);  // let go: the crosshair keeps the direction and follows the player
    playerX = -100;
    frame();
    std::tie(x, y) = cursor();
    EXPECT_NEAR(x, -100, 1);
    EXPECT_NEAR(y, playerY + controls::padAimDistance, 1);

    // Both axes at full deflection would be about 1.4 times as long as one. The direction alone is
    // used, so the crosshair stays at the fixed distance, at -45 degrees in the world, where y
    // points up.
    axis(3, 32767);
    axis(4, 32767);  // down-right
    frame();
    std::tie(x, y) = cursor();
    EXPECT_NEAR(std::hypot(x - playerX, y - playerY), controls::padAimDistance, 1.5);
    EXPECT_NEAR(std::atan2(y - playerY, x - playerX), -M_PI / 4, 0.02);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 500;
    motion.motion.y = 300;
    // The motion and the centred stick arrive in the same frame. The mouse takes over at once: its
    // position stays as sent instead of being moved back to the last stick direction.
    push(motion);
    axis(3, 0);
    axis(4, 0);
    frame();
    EXPECT_EQ(Mouse::x, 500);
    EXPECT_EQ(Mouse::y, 300);
    // Undoes the move above, as the position is shared by the tests of this file.
    playerX = 40;
}

TEST_F(InputSourcesTest, TheSouthButtonClicksTheStairsOnlyWithThePlayerOnThem) {
    button(0, true);
    frame();
    EXPECT_FALSE(left().pressed) << "off the stairs it does nothing";
    // Let go first, so that pushing it again on the stairs is a new press.
    button(0, false);
    frame();
    onStairs = true;
    button(0, true);
    frame();
    EXPECT_TRUE(left().pressedThisFrame());
    // The click lands on the stairs, whatever the crosshair pointed at before: logical (320, 360)
    // is world (0, -120).
    EXPECT_EQ(cursor(), std::make_pair(0.0, -120.0));
    button(0, false);
    frame();
}

TEST_F(InputSourcesTest, AutofireRepressesAHeldFireButtonEightFramesApart) {
    // Runs all four pairs of autofire off or on with mouse or pad, since both sources end in the
    // same left button state.
    for (const bool autofire : {false, true}) {
        SCOPED_TRACE(autofire ? "autofire" : "one shot per press");
        InputSources::autofire = autofire;
        for (const bool pad : {false, true}) {
            if (pad) button(5, true);
            else mouseButton(SDL_BUTTON_LEFT, true);
            int presses = 0;
            for (int i = 0; i < 60; ++i) {
                frame();
                presses += left().pressedThisFrame();
                // The button must read as held in all 60 frames: a repeated shot shows as a new
                // press without a released frame in between, so anything that watches for holding
                // sees no gap.
                ASSERT_TRUE(left().pressed);
            }
            // Frames 1, 9, 17, ..., 57 of a held second: 7.5 a second, under 8.
            EXPECT_EQ(presses, autofire ? 8 : 1) << (pad ? "pad" : "mouse");
            if (pad) button(5, false);
            else mouseButton(SDL_BUTTON_LEFT, false);
            // A frame with the button up ends the press, so the next round starts with a new one.
            frame();
            EXPECT_TRUE(left().releasedThisFrame());
        }
    }
}

// Down and up again between two frames (a touchpad's tap, a click faster than a frame, an instant key
// press): pressed in that frame as a new press, released in the next. The key-state array the loop
// samples shows the key up throughout, as SDL's does after such a tap.
TEST_F(InputSourcesTest, ATapShorterThanAFrameIsPressedForThatFrameOnly) {
    // The state is a reference to the live key or button entry, read again after each frame. The
    // taps capture nothing, which is what lets them be plain function pointers.
    struct Case {
        const char* what;
        void (*tap)(bool down);
        const ButtonState& state;
    };
    const Case cases[] = {
        {"key P", [](bool down) { key(SDLK_p, down); }, Keyboard::keys[SDLK_p]},
        {"left mouse button", [](bool down) { mouseButton(SDL_BUTTON_LEFT, down); }, left()},
        {"pad's RB (shoot)", [](bool down) { button(5, down); }, left()},
        {"pad's Start (P)", [](bool down) { button(7, down); }, Keyboard::keys[SDLK_p]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int tap = 0; tap < 2; ++tap) {  // twice, one frame apart: two presses
            c.tap(true);
            c.tap(false);
            // No key is passed as down, so the press can come from the queued events alone.
            frame();
            EXPECT_TRUE(c.state.pressedThisFrame());
            frame();
            EXPECT_TRUE(c.state.releasedThisFrame());
        }
        frame();
        EXPECT_FALSE(c.state.pressed);
        // The second frame after the last release: the tap has left nothing held.
        EXPECT_EQ(c.state.frames, 2);
    }
}

TEST_F(InputSourcesTest, AHeldKeyIsOnePressEvenWithItsRepeatedEventsAndABriefLetGoIsANewOne) {
    key(SDLK_d, true);
    frame({SDLK_d});
    EXPECT_TRUE(Keyboard::keys[SDLK_d].pressedThisFrame());
    // A second down event without an up between them is the keyboard's repeat, so the count goes
    // on to 2.
    key(SDLK_d, true);  // key repeat
    frame({SDLK_d});
    EXPECT_EQ(Keyboard::keys[SDLK_d].frames, 2);
    key(SDLK_d, false);  // let go and down again within one frame
    key(SDLK_d, true);
    // The sampled state shows D down in this frame and the one before, so the new press can be
    // told only from the up and down events between them.
    frame({SDLK_d});
    EXPECT_TRUE(Keyboard::keys[SDLK_d].pressedThisFrame());
    key(SDLK_d, false);
    frame();
    EXPECT_TRUE(Keyboard::keys[SDLK_d].releasedThisFrame());
}

// With the pad at rest and no keyboard actions set, applying the sources must change nothing: two
// frames of S and of the right button count 2, D joins as a new press, and the mouse stays at 10.
TEST_F(InputSourcesTest, WithNoSourceInUseTheStateStaysAsSampled) {
    mouseButton(SDL_BUTTON_RIGHT, true);
    frame({SDLK_s});
    frame({SDLK_s, SDLK_d});
    EXPECT_EQ(Keyboard::keys[SDLK_s].frames, 2);
    EXPECT_TRUE(Keyboard::keys[SDLK_d].pressedThisFrame());
    EXPECT_EQ(right().frames, 2);
    EXPECT_EQ(Mouse::x, 10);
    mouseButton(SDL_BUTTON_RIGHT, false);
    frame();
}

TEST_F(InputSourcesTest, ASettingsLineRemapsAnActionAndABadOneKeepsTheDefault) {
    const std::filesystem::path path = settingsFile("pad-settings.txt");
    // The first line is valid and takes both of its bindings; the second gives a button to a
    // stick's action and is refused. The stream is a temporary that closes at the end of the
    // statement, so the file is complete before it is loaded.
    std::ofstream(path) << "pad.fire = button 1, axis 2\npad.aim_x = button 3\n";
    quillon::shell::Settings::load(path.string());
    testing::internal::CaptureStderr();
    Gamepad::loadMapping(quillon::shell::Settings::source());
    const std::string warnings = testing::internal::GetCapturedStderr();
    std::filesystem::remove(path);
    EXPECT_NE(warnings.find("pad.aim_x = button 3"), std::string::npos) << warnings;
    // One line of output: the valid setting is not reported.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;

    button(5, true);  // RB no longer fires
    frame();
    EXPECT_FALSE(left().pressed);
    button(1, true);
    frame();
    EXPECT_TRUE(left().pressedThisFrame());
    button(1, false);
    button(5, false);
    axis(2, 32767);  // the left trigger now fires
    frame();
    EXPECT_TRUE(left().pressed);
    axis(2, -32768);
    // The refused line left axis 3 in place, so a full push to the right puts the crosshair at the
    // fixed distance beside the player.
    axis(3, 32767);  // the aim stick is still axis 3
    frame();
    EXPECT_NEAR(cursor().first, playerX + controls::padAimDistance, 1);
    // The mapping is shared and outlives the test, so the defaults are put back.
    Gamepad::defaultMapping();
}

// Each refused pad line says what is wrong with it and which mapping stays, which is the mapping then.
TEST_F(InputSourcesTest, APadLineThatCantBeUsedSaysWhyAndWhatIsKept) {
    // The reports are compared word for word, so the language must be fixed.
    const testsupport::LanguageForTest english("en");
    struct Case { const char* text; const char* action; const char* mapping; const char* report; };
    // Covers a number out of range, too many bindings, wrong spelling and a stick action given the
    // wrong kind or count. A very long number is shortened to 12 digits in the report. In the last
    // two cases another line for the same action is valid: the report says kept when that line
    // came earlier and used when it comes later.
    const Case cases[] = {
        {"pad.fire = button 99", "fire", "button 5, axis 5",
         "pad.fire = button 99 names button 99, which no pad has (buttons 0 to 31); the default (button 5, axis 5) "
         "is kept"},
        {"pad.fire = button 123456789012345678901234567890", "fire", "button 5, axis 5",
         "pad.fire = button 123456789012345678901234567890 names button 123456789012..., which no pad has (buttons "
         "0 to 31); the default (button 5, axis 5) is kept"},
        {"pad.fire = button 1, axis 2, button 3", "fire", "button 5, axis 5",
         "pad.fire = button 1, axis 2, button 3 has more than two bindings; the default (button 5, axis 5) is kept"},
        {"pad.fire = Button 1", "fire", "button 5, axis 5",
         "pad.fire = Button 1 is not \"button N\" or \"axis N\", or two of them separated by a comma; the default "
         "(button 5, axis 5) is kept"},
        {"pad.walk_x = button 1", "walk_x", "axis 0",
         "pad.walk_x = button 1 takes one axis (\"axis N\"), being a stick's action; the default (axis 0) is kept"},
        {"pad.walk_x = axis 1, axis 2", "walk_x", "axis 0",
         "pad.walk_x = axis 1, axis 2 takes one axis (\"axis N\"), being a stick's action; the default (axis 0) is "
         "kept"},
        {"pad.walk_x = axis 16", "walk_x", "axis 0",
         "pad.walk_x = axis 16 names axis 16, which no pad has (axes 0 to 15); the default (axis 0) is kept"},
        {"pad.walk_x = stick", "walk_x", "axis 0",
         "pad.walk_x = stick is not \"axis N\"; the default (axis 0) is kept"},
        {"pad.fire = button 2\npad.fire = button 40", "fire", "button 2",
         "pad.fire = button 40 names button 40, which no pad has (buttons 0 to 31); line 1's value (button 2) is kept"},
        {"pad.walk_x = axis 7\npad.walk_x = axis 1, axis 2\npad.walk_x = axis 2", "walk_x", "axis 2",
         "pad.walk_x = axis 1, axis 2 takes one axis (\"axis N\"), being a stick's action; line 3's value (axis 2) "
         "is used"},
    };
    const std::filesystem::path path = settingsFile("pad-settings.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(path) << c.text << "\n";
        quillon::shell::Settings::load(path.string());
        testing::internal::CaptureStderr();
        Gamepad::loadMapping(quillon::shell::Settings::source());
        const std::string warnings = testing::internal::GetCapturedStderr();
        // The search has no upper end, so a case's action must be a name the pad actions contain.
        int action = 0;
        while (Gamepad::action(action).name != c.action) ++action;
        EXPECT_EQ(Gamepad::mappingText(action), c.mapping);
        EXPECT_NE(warnings.find(path.string() + ":"), std::string::npos) << warnings;
        // Cuts off the path and line number at the first colon followed by a space, leaving the
        // report to be compared in full.
        EXPECT_EQ(warnings.substr(warnings.find(": ") + 2), std::string(c.report) + "\n");
        // One warning per case, even where the text has two or three lines: the valid ones are
        // silent.
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    }
    std::filesystem::remove(path);
    Gamepad::defaultMapping();
}

TEST_F(InputSourcesTest, AutofireRateSetsTheShotsOfAHeldSecond) {
    InputSources::autofire = true;
    struct Case { double rate; int presses; };
    // Frames 1, 1 + period, ... of 60; 7.5 a second is the period of 8 frames autofire always had.
    for (const Case& c : {Case{12, 12}, Case{10, 10}, Case{7.5, 8}, Case{1, 1}}) {
        SCOPED_TRACE(c.rate);
        InputSources::setAutofireRate(c.rate);
        mouseButton(SDL_BUTTON_LEFT, true);
        int presses = 0;
        for (int i = 0; i < 60; ++i) {
            frame();
            presses += left().pressedThisFrame();
        }
        EXPECT_EQ(presses, c.presses);
        mouseButton(SDL_BUTTON_LEFT, false);
        frame();
    }
    // The rate is shared with the other tests; setting 7.5 must also give exactly the default
    // period.
    InputSources::setAutofireRate(7.5);
    EXPECT_EQ(InputSources::autofirePeriod, InputSources::defaultAutofirePeriod);
}

// The game's keyboard actions given to the sources, the bindings read from a settings file.
class KeyBindingsTest : public InputSourcesTest {
protected:
    // The base class configures the sources before these keyboard actions are given, so configure
    // runs again once the actions and the reserved keys are in place.
    void SetUp() override {
        InputSourcesTest::SetUp();
        KeyBindings::setActions(controls::keyActions, controls::keyActionCount);
        KeyBindings::setReserved(controls::reservedKeys, static_cast<int>(std::size(controls::reservedKeys)));
        InputSources::configure(controls::sourceMap);
        InputSources::reset();
    }
    void TearDown() override {
        // Taken away again so that the tests of the base fixture run without keyboard actions.
        KeyBindings::setActions(nullptr, 0);
        InputSourcesTest::TearDown();
    }
    // A member, so English is already chosen when SetUp runs, and the reports can be compared word
    // for word.
    testsupport::LanguageForTest english_{"en"};
    // Loads the bindings from a file holding text; what they reported.
    std::string load(const std::string& text) const {
        const std::filesystem::path path = settingsFile("key-settings.txt");
        std::ofstream(path) << text;
        quillon::shell::Settings::load(path.string());
        // Starts after the settings are read, so the returned text holds what the bindings
        // reported and nothing printed by the settings loader.
        testing::internal::CaptureStderr();
        KeyBindings::load(quillon::shell::Settings::source());
        std::filesystem::remove(path);
        return testing::internal::GetCapturedStderr();
    }
};

// What a refused line says is kept is what the bindings then hold, and so what the options screen
// shows: a refused action keeps its default, and a moved action that would take it yields.
TEST_F(KeyBindingsTest, TwoActionsMayTradeKeysAndABindingThatCantBeIsReportedWithWhatIsKept) {
    // The five keys are those expected after loading, in the order of the action indexes 0 to 4; 0
    // for shoot means no key. The report leaves out the file name, and an empty one means that
    // every line was accepted.
    struct Case { const char* text; int walkUp, walkLeft, walkDown, walkRight, shoot; const char* report; };
    // The first case is a trade: each action moves to the key the other gives up, so neither is in
    // conflict and nothing is reported. The default key of an action that stays put can't be
    // taken.
    const Case cases[] = {
        {"key.walk_up = s\nkey.walk_down = w\n", SDLK_s, SDLK_a, SDLK_w, SDLK_d, 0, ""},
        {"key.shoot = space\n", SDLK_w, SDLK_a, SDLK_s, SDLK_d, SDLK_SPACE, ""},
        {"key.walk_up = d\n", SDLK_w, SDLK_a, SDLK_s, SDLK_d, 0,
         ":1: key.walk_up = d is already the key of walk_right; the default (w) is kept\n"},
        {"\nkey.walk_up = up\n", SDLK_w, SDLK_a, SDLK_s, SDLK_d, 0,
         ":2: key.walk_up = up is a key the program keeps for itself; the default (w) is kept\n"},
        {"key.walk_up = W\n", SDLK_w, SDLK_a, SDLK_s, SDLK_d, 0,
         ":1: key.walk_up = W names no key (SDL's key names: w, space, left shift, f11, ...); the default (w) is "
         "kept\n"},
        {"key.walk_up = none\n", SDLK_w, SDLK_a, SDLK_s, SDLK_d, 0,
         ":1: key.walk_up = none leaves the action without a key; the default (w) is kept\n"},
        // Refused, walk left keeps a: walk up, moved onto it, yields and keeps w, which walk right
        // then can't take either.
        {"key.walk_left = f5\nkey.walk_up = a\nkey.walk_right = w\n", SDLK_w, SDLK_a, SDLK_s, SDLK_d, 0,
         ":1: key.walk_left = f5 is a key the program keeps for itself; the default (a) is kept\n"
         ":2: key.walk_up = a is already the key of walk_left; the default (w) is kept\n"
         ":3: key.walk_right = w is already the key of walk_up; the default (d) is kept\n"},
        // A line naming the action's own default is no move: the other one yields.
        {"key.walk_up = s\nkey.walk_down = s\n", SDLK_w, SDLK_a, SDLK_s, SDLK_d, 0,
         ":1: key.walk_up = s is already the key of walk_down; the default (w) is kept\n"},
        // The last line the program takes wins; a bad later one is ignored, a bad earlier one too.
        {"key.walk_up = i\nkey.walk_up = f1\n", SDLK_i, SDLK_a, SDLK_s, SDLK_d, 0,
         ":2: key.walk_up = f1 is a key the program keeps for itself; line 1's value (i) is kept\n"},
        {"key.walk_up = f1\nkey.walk_up = i\n", SDLK_i, SDLK_a, SDLK_s, SDLK_d, 0,
         ":1: key.walk_up = f1 is a key the program keeps for itself; line 2's value (i) is used\n"},
    };
    const std::string file = settingsFile("key-settings.txt").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string expected;
        for (std::string_view rest = c.report; !rest.empty();) {
            // Puts the file's path before each line of the report. Every line of a report must end
            // in a newline: without one, find gives npos, adding 1 makes 0, and the loop would not
            // end.
            const std::size_t end = rest.find('\n') + 1;
            expected += file + std::string(rest.substr(0, end));
            rest.remove_prefix(end);
        }
        EXPECT_EQ(load(c.text), expected);
        EXPECT_EQ(KeyBindings::key(0), c.walkUp);
        EXPECT_EQ(KeyBindings::key(1), c.walkLeft);
        EXPECT_EQ(KeyBindings::key(2), c.walkDown);
        EXPECT_EQ(KeyBindings::key(3), c.walkRight);
        EXPECT_EQ(KeyBindings::key(4), c.shoot);
    }
}

TEST_F(KeyBindingsTest, ABoundKeyPressesTheActionsKeyWhichNoLongerDoesAndAMouseButtonStays) {
    load("key.walk_up = s\nkey.walk_down = w\nkey.shoot = space\nkey.mute = f4\n");
    // The binding turns the physical key into the one the game reads. S now arrives as W and must
    // not also count as itself, or the player would walk up and down at once; the next frame
    // checks the other half of the trade.
    frame({SDLK_s});
    EXPECT_TRUE(held(SDLK_w));
    EXPECT_FALSE(held(SDLK_s));
    frame({SDLK_w});
    EXPECT_FALSE(held(SDLK_w));
    EXPECT_TRUE(held(SDLK_s));
    frame({SDLK_UP});  // the arrows walk as ever
    EXPECT_TRUE(held(SDLK_w));
    // M is physically down here too, but mute has moved to F4, so the press comes from F4. With F4
    // up in the next frame, M alone does nothing.
    frame({SDLK_m, SDLK_F4});
    EXPECT_TRUE(Keyboard::keys[SDLK_m].pressedThisFrame());
    frame({SDLK_m});
    EXPECT_FALSE(held(SDLK_m));
    frame({SDLK_SPACE});
    EXPECT_TRUE(left().pressedThisFrame());
    // Lets the left button go, so that the real mouse button below makes a new press and not the
    // continuation of the space bar's.
    frame();
    mouseButton(SDL_BUTTON_LEFT, true);
    frame();
    EXPECT_TRUE(left().pressedThisFrame());
    mouseButton(SDL_BUTTON_LEFT, false);
    frame();
}

TEST_F(KeyBindingsTest, TheStairsKeyClicksOnTheStairsOnlyWithThePlayerOnThem) {
    // The key takes the same path as the pad's south button: it asks for the click target, which
    // is refused off the stairs, and otherwise clicks at the target's position.
    load("key.stairs = e\n");
    frame({SDLK_e});
    EXPECT_FALSE(left().pressed);
    // Releases E, so that pressing it on the stairs counts as new.
    frame();
    onStairs = true;
    frame({SDLK_e});
    EXPECT_TRUE(left().pressedThisFrame());
    EXPECT_EQ(cursor(), std::make_pair(0.0, -120.0));
    frame();
}

}  // namespace
