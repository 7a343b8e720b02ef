#include "quillon/input/inputsources.hpp"

#include <SDL/SDL_joystick.h>
#include <SDL/SDL_keysym.h>
#include <SDL/SDL_mouse.h>

#include <cmath>

#include "quillon/window.hpp"
#include "quillon/input/gamepad.hpp"
#include "util/buttonstate.hpp"
#include "util/keyboard.hpp"
#include "util/mouse.hpp"

namespace quillon::input {

bool InputSources::autofire = false;
bool (*InputSources::playerPosition)(double&, double&) = nullptr;
bool (*InputSources::stairsUnderPlayer)(double&, double&) = nullptr;

namespace {

using util::ButtonState;
using util::Keyboard;
using util::Mouse;

constexpr double walkThreshold = 0.5;  // a stick held this far counts as the walking key

// One key or button that sources besides its own device can hold down. While they do (and in the
// frame they let go) its state is the device's and theirs together, counted on from what was
// written the frame before; otherwise it stays as the device left it.
struct Merged {
    bool overriding = false;
    ButtonState written;

    void apply(ButtonState& state, bool deviceDown, bool extra) {
        if (extra || overriding) {
            const bool down = deviceDown || extra;
            state = down == written.pressed ? ButtonState{down, written.frames + 1} : ButtonState{down, 1};
        }
        overriding = extra;
        written = state;
    }
};

// Keys: W A S D, and what pad buttons stand for (Start P, Back Esc, X F8, Y F9).
enum MergedKey { keyW, keyA, keyS, keyD, keyP, keyEscape, keyF8, keyF9, mergedKeyCount };
constexpr int mergedSymbols[mergedKeyCount] = {SDLK_w, SDLK_a, SDLK_s, SDLK_d, SDLK_p, SDLK_ESCAPE, SDLK_F8, SDLK_F9};
Merged keys[mergedKeyCount];
// The mouse buttons the pad presses: left (shot, stairs) and right (special).
Merged leftButton;
Merged rightButton;
// The mouse buttons as the device holds them, from its events: the state may be the pad's.
bool mouseDown[2] = {false, false};

bool padAiming = false;      // the right stick placed the crosshair; the mouse's motion ends it
double aimAngle = 0;         // the stick's last direction, world radians

bool key(int symbol) { return Keyboard::keys[symbol].pressed; }

void pointAtWorld(double x, double y) {
    Mouse::x = static_cast<int>(std::lround((x + 320) * windowScale));
    Mouse::y = static_cast<int>(std::lround((240 - y) * windowScale));
}

void applyPadAim() {
    const double ax = Gamepad::position(Gamepad::aimX);
    const double ay = Gamepad::position(Gamepad::aimY);
    if (ax != 0 || ay != 0) {
        padAiming = true;
        aimAngle = std::atan2(-ay, ax);  // the pad's y grows downward
    }
    double x = 0, y = 0;
    if (!padAiming || InputSources::playerPosition == nullptr || !InputSources::playerPosition(x, y)) return;
    pointAtWorld(x + InputSources::aimDistance * std::cos(aimAngle), y + InputSources::aimDistance * std::sin(aimAngle));
}

}  // namespace

void InputSources::setUp() {
    Gamepad::open();
    reset();
}

void InputSources::shutdown() { Gamepad::close(); }

void InputSources::reset() {
    for (Merged& k : keys) k = Merged{};
    leftButton = Merged{false, Mouse::buttons[SDL_BUTTON_LEFT - 1]};
    rightButton = Merged{false, Mouse::buttons[SDL_BUTTON_RIGHT - 1]};
    mouseDown[0] = mouseDown[1] = false;
    padAiming = false;
    aimAngle = 0;
    Gamepad::reset();
}

void InputSources::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        padAiming = false;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) mouseDown[0] = event.type == SDL_MOUSEBUTTONDOWN;
        if (event.button.button == SDL_BUTTON_RIGHT) mouseDown[1] = event.type == SDL_MOUSEBUTTONDOWN;
        break;
    default:
        Gamepad::handleEvent(event);
        break;
    }
}

void InputSources::apply() {
    const double walkX = Gamepad::position(Gamepad::walkX);
    const double walkY = Gamepad::position(Gamepad::walkY);
    const int hat = Gamepad::hat();
    const bool up = key(SDLK_UP) || walkY <= -walkThreshold || (hat & SDL_HAT_UP) != 0;
    const bool left = key(SDLK_LEFT) || walkX <= -walkThreshold || (hat & SDL_HAT_LEFT) != 0;
    const bool down = key(SDLK_DOWN) || walkY >= walkThreshold || (hat & SDL_HAT_DOWN) != 0;
    const bool right = key(SDLK_RIGHT) || walkX >= walkThreshold || (hat & SDL_HAT_RIGHT) != 0;
    const bool extra[mergedKeyCount] = {up, left, down, right, Gamepad::held(Gamepad::pause),
                                        Gamepad::held(Gamepad::back), Gamepad::held(Gamepad::easy),
                                        Gamepad::held(Gamepad::endless)};
    for (int i = 0; i < mergedKeyCount; ++i) {
        ButtonState& state = Keyboard::keys[mergedSymbols[i]];
        keys[i].apply(state, state.pressed, extra[i]);  // the sample left the device's key in pressed
    }

    applyPadAim();
    // The stairs button clicks where the stairs are, and only while the player stands on them.
    bool stairsHeld = false;
    double sx = 0, sy = 0;
    if (Gamepad::held(Gamepad::stairs) && stairsUnderPlayer != nullptr && stairsUnderPlayer(sx, sy)) {
        pointAtWorld(sx, sy);
        stairsHeld = true;
    }
    ButtonState& leftState = Mouse::buttons[SDL_BUTTON_LEFT - 1];
    leftButton.apply(leftState, mouseDown[0], Gamepad::held(Gamepad::fire) || stairsHeld);
    ButtonState& rightState = Mouse::buttons[SDL_BUTTON_RIGHT - 1];
    rightButton.apply(rightState, mouseDown[1], Gamepad::held(Gamepad::special));

    // A held fire button reads as pressed again every period; the rest of the game sees a click.
    if (autofire && leftState.pressed && leftState.frames > autofirePeriod) {
        leftState.frames = 1;
        leftButton.written = leftState;
    }
}

}  // namespace quillon::input
