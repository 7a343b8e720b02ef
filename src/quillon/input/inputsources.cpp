// The input sources written into the frame's input state once a frame.
#include "quillon/input/inputsources.hpp"

#include <cmath>

#include "quillon/cursor.hpp"
#include "quillon/input/gamepad.hpp"
#include "quillon/input/keybindings.hpp"
#include "util/buttonstate.hpp"
#include "util/exception.hpp"
#include "util/keyboard.hpp"
#include "util/mouse.hpp"

namespace quillon::input {

bool InputSources::autofire = false;
int InputSources::autofirePeriod = InputSources::defaultAutofirePeriod;
bool (*InputSources::aimOrigin)(double&, double&) = nullptr;
bool (*InputSources::clickTarget)(int, double&, double&) = nullptr;

namespace {

using util::ButtonState;
using util::Keyboard;
using util::Mouse;

constexpr double stickThreshold = Gamepad::heldTravel / 32768.0;

// One key or button that sources besides its own device can hold down. While they do (and in the
// frame they let go) its state is the device's and theirs together, counted on from what was
// written the frame before; otherwise it stays as the device left it.
struct Merged {
    bool overriding = false;
    ButtonState written;

    // ownKeyMoved: the key is bound to another action's key, and its own no longer counts.
    void apply(ButtonState& state, bool deviceDown, bool extra, bool ownKeyMoved) {
        if (ownKeyMoved) deviceDown = false;
        if (extra || overriding || ownKeyMoved) {
            const bool down = deviceDown || extra;
            state = down == written.pressed ? ButtonState{down, written.frames + 1} : ButtonState{down, 1};
        }
        overriding = extra || ownKeyMoved;
        written = state;
    }
};

SourceMap map;
// The keys and buttons the presses hold down (and the autofire button), each once.
InputSource targets[InputSources::targetCapacity];
Merged merged[InputSources::targetCapacity];
int targetCount = 0;
int autofireTarget = -1;
// The mouse buttons as the device holds them, from its events: the state may be the sources'. A
// button that went down since the last apply counts as held there, even if let go again already.
bool mouseDown[Mouse::buttonCount] = {};
bool mouseWentDown[Mouse::buttonCount] = {};

bool padAiming = false;  // the aim stick placed the crosshair; the mouse's motion ends it
double aimAngle = 0;     // the stick's last direction, radians, y down like the cursor's

int targetOf(const InputSource& source) {
    for (int i = 0; i < targetCount; ++i) {
        if (targets[i] == source) return i;
    }
    return -1;
}

int addTarget(const InputSource& source) {
    const int known = targetOf(source);
    if (known >= 0) return known;
    UTIL_ENFORCE(targetCount < InputSources::targetCapacity);
    targets[targetCount] = source;
    return targetCount++;
}

void placeCursor(double x, double y) {
    Cursor::place(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

void applyPadAim() {
    if (map.aimX < 0) return;
    const double ax = Gamepad::position(map.aimX);
    const double ay = Gamepad::position(map.aimY);
    if (ax != 0 || ay != 0) {
        padAiming = true;
        aimAngle = std::atan2(ay, ax);
    }
    double x = 0, y = 0;
    if (!padAiming || InputSources::aimOrigin == nullptr || !InputSources::aimOrigin(x, y)) return;
    placeCursor(x + map.aimDistance * std::cos(aimAngle), y + map.aimDistance * std::sin(aimAngle));
}

// Whether a click of action has somewhere to go now; the cursor goes there.
bool clicksAtTarget(const int action) {
    double x = 0, y = 0;
    if (InputSources::clickTarget == nullptr || !InputSources::clickTarget(action, x, y)) return false;
    placeCursor(x, y);
    return true;
}

bool holds(const Press& press) {
    switch (press.by) {
    case Press::By::key: return Keyboard::keys[press.code].pressed;
    case Press::By::padButton: return Gamepad::held(press.code);
    case Press::By::stickLow: return Gamepad::position(press.code) <= -stickThreshold;
    case Press::By::stickHigh: return Gamepad::position(press.code) >= stickThreshold;
    case Press::By::hat: return (Gamepad::hat() & press.code) != 0;
    case Press::By::padButtonAtTarget: return Gamepad::held(press.code) && clicksAtTarget(press.code);
    }
    UTIL_ENFORCE(false);
    return false;
}

// The keys the player bound, before anything is written: two actions may have traded keys.
void addBoundKeys(bool extra[], bool ownKeyMoved[]) {
    for (int i = 0; i < KeyBindings::count(); ++i) {
        if (!KeyBindings::moved(i)) continue;
        const KeyBindings::Action& action = KeyBindings::action(i);
        const int target = targetOf(action.source);
        if (action.source.kind == InputSource::Kind::key) ownKeyMoved[target] = true;
        const int key = KeyBindings::key(i);
        if (key == 0 || !Keyboard::keys[key].pressed) continue;
        if (action.clickAction < 0 || clicksAtTarget(action.clickAction)) extra[target] = true;
    }
}

}  // namespace

void InputSources::configure(const SourceMap& given) {
    map = given;
    targetCount = 0;
    for (int i = 0; i < map.pressCount; ++i) addTarget(map.presses[i].target);
    autofireTarget = map.autofire.code != 0 ? addTarget(map.autofire) : -1;
    for (int i = 0; i < KeyBindings::count(); ++i) addTarget(KeyBindings::action(i).source);
}

void InputSources::setAutofireRate(const double shotsPerSecond) {
    UTIL_ENFORCE(shotsPerSecond > 0);
    autofirePeriod = static_cast<int>(std::lround(60 / shotsPerSecond));
}

void InputSources::setUp() {
    Gamepad::open();
    reset();
}

void InputSources::shutdown() { Gamepad::close(); }

void InputSources::reset() {
    for (int i = 0; i < targetCount; ++i) merged[i] = Merged{false, stateOf(targets[i])};
    for (bool& down : mouseDown) down = false;
    for (bool& down : mouseWentDown) down = false;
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
        if (event.button.button >= 1 && event.button.button <= Mouse::buttonCount) {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            mouseDown[event.button.button - 1] = down;
            if (down) mouseWentDown[event.button.button - 1] = true;
        }
        break;
    default:
        Gamepad::handleEvent(event);
        break;
    }
}

void InputSources::apply() {
    Gamepad::startFrame();
    // The crosshair first: a press at a target moves it on.
    applyPadAim();
    bool extra[targetCapacity] = {};
    bool ownKeyMoved[targetCapacity] = {};
    for (int i = 0; i < map.pressCount; ++i) {
        const Press& press = map.presses[i];
        if (holds(press)) extra[targetOf(press.target)] = true;
    }
    addBoundKeys(extra, ownKeyMoved);
    for (int i = 0; i < targetCount; ++i) {
        const InputSource& target = targets[i];
        ButtonState& state = stateOf(target);
        // The keyboard's sample left the device's key in pressed; a button's comes from its events.
        const bool deviceDown = target.kind == InputSource::Kind::key
                                    ? state.pressed
                                    : mouseDown[target.code - 1] || mouseWentDown[target.code - 1];
        merged[i].apply(state, deviceDown, extra[i], ownKeyMoved[i]);
    }
    for (bool& down : mouseWentDown) down = false;

    // A held fire button reads as pressed again every period; the rest of the game sees a click.
    if (!autofire || autofireTarget < 0) return;
    ButtonState& fire = stateOf(targets[autofireTarget]);
    if (fire.pressed && fire.frames > autofirePeriod) {
        fire.frames = 1;
        merged[autofireTarget].written = fire;
    }
}

}  // namespace quillon::input
