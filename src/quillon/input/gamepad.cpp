// The pad followed from SDL's events, and its mapping read from the settings.
#include "quillon/input/gamepad.hpp"

#include <SDL/SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "util/exception.hpp"
#include "util/printable.hpp"

namespace quillon::input {

using Kind = Gamepad::Binding::Kind;

Gamepad::Binding Gamepad::mapping[actionCapacity][bindingsPerAction];
// The program's own table, so it has to outlive every use of the pad. Null until setActions, with
// the count 0 so that the loops over the actions do nothing.
const Gamepad::Action* Gamepad::actions_ = nullptr;
int Gamepad::actionCount_ = 0;
int Gamepad::axes_[axisCount] = {};
bool Gamepad::buttons_[buttonCount] = {};
// Set by a button-down event and kept through the release, until startFrame moves it to tapped_.
// Without this latch, a press and release drained in the same frame would leave buttons_ false and
// be lost.
bool Gamepad::wentDown_[buttonCount] = {};
bool Gamepad::tapped_[buttonCount] = {};
int Gamepad::hat_ = 0;

namespace {

// Null while no pad is open.
SDL_Joystick* joystick = nullptr;

constexpr int halfTravel = 8192;    // a trigger (resting at -32768) pressed past its middle

// "button 5", "axis 2": one binding, or none when the text is neither.
bool parseBinding(std::string_view text, Gamepad::Binding& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    Kind kind;
    if (text.substr(0, 7) == "button ") {
        kind = Kind::button;
        text.remove_prefix(7);
    } else if (text.substr(0, 5) == "axis ") {
        kind = Kind::axis;
        text.remove_prefix(5);
    } else {
        return false;
    }
    // One or two digits only, which also keeps the index below 100, so the sum can't overflow.
    // "button 5" leaves "5"; "button 100" is refused here.
    if (text.empty() || text.size() > 2) return false;
    int index = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        index = index * 10 + (c - '0');
    }
    // The index goes straight into axes_ or buttons_ later, so the bound is checked here: "axis
    // 15" passes, "axis 16" doesn't.
    if (index >= (kind == Kind::axis ? Gamepad::axisCount : Gamepad::buttonCount)) return false;
    out = {kind, index};
    return true;
}

}  // namespace

void Gamepad::setActions(const Action* const actions, const int count) {
    // mapping has a fixed number of rows; a longer table would write past its end.
    UTIL_ENFORCE(count <= actionCapacity);
    actions_ = actions;
    actionCount_ = count;
    defaultMapping();
}

void Gamepad::defaultMapping() {
    for (int a = 0; a < actionCount_; ++a) {
        mapping[a][0] = actions_[a].first;
        mapping[a][1] = actions_[a].second;
    }
}

void Gamepad::loadMapping(const LookUp lookUp, const std::string_view source, const LineOf lineOf) {
    // Defaults go in first, so an action whose key is missing or whose value is refused simply
    // keeps its own.
    defaultMapping();
    for (int a = 0; a < actionCount_; ++a) {
        const Action& d = actions_[a];
        const std::string key = settingsKey(a);
        const std::string* const value = lookUp(key);
        if (value == nullptr) continue;
        // Parsed aside and copied only once the whole value is good; a valid first half never
        // replaces a default by itself.
        Binding parsed[bindingsPerAction];
        int count = 0;
        bool ok = true;
        std::string_view rest = *value;
        while (ok) {
            const std::size_t comma = rest.find(',');
            // The count is tested before parsed[count] is written, so a third binding fails
            // instead of overrunning the array. "button 5, axis 5" gives two; "button 5," fails on
            // the empty piece after its comma.
            ok = count < bindingsPerAction && parseBinding(rest.substr(0, comma), parsed[count]);
            ++count;
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        const bool stick = d.reading == Reading::position;
        // position reads just the first binding and needs an axis there, so a stick action takes
        // exactly one.
        if (ok && stick) ok = count == 1 && parsed[0].kind == Kind::axis;
        if (!ok) {
            std::cerr << source;
            if (lineOf != nullptr) std::cerr << ':' << lineOf(key);
            std::cerr << ": " << key << " = " << util::printable(*value) << " is not \"button N\" or \"axis N\""
                      << (stick ? "" : " (up to two, separated by a comma)") << "; the default is kept" << std::endl;
            continue;
        }
        // Unused places are cleared: "button 3" alone also removes the action's second default.
        for (int i = 0; i < bindingsPerAction; ++i) mapping[a][i] = i < count ? parsed[i] : Binding{};
    }
}

bool Gamepad::bind(const int action, const Binding binding) {
    UTIL_ENFORCE(action >= 0 && action < actionCount_);
    if (actions_[action].reading == Reading::position && binding.kind != Kind::axis) return false;
    mapping[action][0] = binding;
    // The other bindings go too, or the action would still answer to its former second button or
    // axis.
    for (int i = 1; i < bindingsPerAction; ++i) mapping[action][i] = {};
    return true;
}

std::string Gamepad::settingsKey(const int action) { return "pad." + std::string(actions_[action].name); }

std::string Gamepad::mappingText(const int action) {
    std::string text;
    for (const Binding& b : mapping[action]) {
        if (b.kind == Kind::none) continue;
        if (!text.empty()) text += ", ";
        text += (b.kind == Kind::button ? "button " : "axis ") + std::to_string(b.index);
    }
    return text;
}

void Gamepad::open() {
    reset();
    if (SDL_NumJoysticks() > 0) joystick = SDL_JoystickOpen(0);
    // Makes SDL queue joystick events, from which handleEvent keeps the pad's state; nothing here
    // polls the device.
    SDL_JoystickEventState(SDL_ENABLE);
}

void Gamepad::close() {
    // Once SDL's joystick subsystem has shut down the handle is no longer usable, so then just the
    // pointer is dropped.
    if (joystick != nullptr && SDL_WasInit(SDL_INIT_JOYSTICK) != 0) SDL_JoystickClose(joystick);
    joystick = nullptr;
}

void Gamepad::reset() {
    for (int& a : axes_) a = 0;
    for (bool& b : buttons_) b = false;
    for (bool& b : wentDown_) b = false;
    for (bool& b : tapped_) b = false;
    hat_ = 0;
}

bool Gamepad::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_JOYAXISMOTION:
        // Device 0 is the one open() opens. Axes beyond the array are ignored, which keeps the
        // index in range.
        if (event.jaxis.which != 0 || event.jaxis.axis >= axisCount) return false;
        axes_[event.jaxis.axis] = event.jaxis.value;
        return true;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (event.jbutton.which != 0 || event.jbutton.button >= buttonCount) return false;
        buttons_[event.jbutton.button] = event.jbutton.state == SDL_PRESSED;
        // Set on the press but not cleared on the release; only startFrame and reset clear it.
        if (event.jbutton.state == SDL_PRESSED) wentDown_[event.jbutton.button] = true;
        return true;
    case SDL_JOYHATMOTION:
        if (event.jhat.which != 0 || event.jhat.hat != 0) return false;
        hat_ = event.jhat.value;
        return true;
    default:
        return false;
    }
}

void Gamepad::startFrame() {
    for (int b = 0; b < buttonCount; ++b) {
        // A tap shows for one frame: the next call overwrites it with the cleared latch, unless
        // the button went down again.
        tapped_[b] = wentDown_[b];
        wentDown_[b] = false;
    }
}

bool Gamepad::held(const int action) {
    for (const Binding& b : mapping[action]) {
        if (b.kind == Kind::button && (buttons_[b.index] || tapped_[b.index])) return true;
        // The sign counts: an axis pushed toward its negative end doesn't hold the action.
        if (b.kind == Kind::axis && axes_[b.index] > halfTravel) return true;
    }
    return false;
}

double Gamepad::position(const int action) {
    const Binding& b = mapping[action][0];
    if (b.kind != Kind::axis) return 0;
    const int value = axes_[b.index];
    // The range isn't rescaled outside the rest zone: 7999 gives 0, 8000 about 0.244. Dividing by
    // 32768 makes -32768 exactly -1 and keeps 32767 just under 1.
    return std::abs(value) < Gamepad::restZone ? 0 : value / 32768.0;
}

}  // namespace quillon::input
