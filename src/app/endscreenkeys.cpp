// The end screen's extra keys turned into its Esc.
#include "app/endscreenkeys.hpp"

#include <SDL/SDL_keysym.h>

#include "quillon/input/gamepad.hpp"
#include "quillon/sortie/controls.hpp"
#include "util/keyboard.hpp"

namespace app {

using namespace quillon;
namespace controls = sortie::controls;

namespace {

// Frames of the end screen before the extra keys count: the last life is often lost mid-click.
constexpr int settleFrames = 30;

struct EndScreenKeys {
    int frames = 0;
    bool armed = false;
    bool padStartWasDown = false;
} endScreen;

bool keyDown(const int key) { return util::Keyboard::keys[key].pressed; }
bool keyPressed(const int key) { return util::Keyboard::keys[key].pressedThisFrame(); }

}  // namespace

void pressEscapeOnEndScreen(const bool endScreenOnTop) {
    const bool padStart = input::Gamepad::held(controls::pad::pause);
    const bool padStartPressed = padStart && !endScreen.padStartWasDown;
    endScreen.padStartWasDown = padStart;
    if (!endScreenOnTop) {
        endScreen = {0, false, padStart};
        return;
    }
    // The pad's Start is the end screen's, settled or not: no pause there.
    util::ButtonState& pause = input::stateOf(controls::pause);
    if (padStartPressed && pause.pressedThisFrame()) pause.frames = 2;
    // Enter is also what the pad's A presses; the left button what its fire presses.
    const bool anyDown = keyDown(SDLK_RETURN) || keyDown(SDLK_KP_ENTER) || keyDown(SDLK_SPACE) ||
                         controls::held(controls::shoot) || padStart;
    if (endScreen.frames < settleFrames) ++endScreen.frames;
    if (!endScreen.armed) {
        endScreen.armed = endScreen.frames >= settleFrames && !anyDown;
        return;
    }
    const bool answered = keyPressed(SDLK_RETURN) || keyPressed(SDLK_KP_ENTER) || keyPressed(SDLK_SPACE) ||
                          controls::pressedNow(controls::shoot) || padStartPressed;
    if (!answered) return;
    util::ButtonState& escape = input::stateOf(controls::back);
    if (!escape.pressed) escape = {true, 1};
}

}  // namespace app
