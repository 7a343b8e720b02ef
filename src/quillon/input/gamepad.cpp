// The pad's state from SDL's events, and its mapping read from the settings.
#include "quillon/input/gamepad.hpp"

#include <SDL/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "quillon/language.hpp"
#include "util/exception.hpp"
#include "util/printable.hpp"

namespace quillon::input {

using Kind = Gamepad::Binding::Kind;

Gamepad::Binding Gamepad::mapping[actionCapacity][bindingsPerAction];
const Gamepad::Action* Gamepad::actions_ = nullptr;
int Gamepad::actionCount_ = 0;
int Gamepad::axes_[axisCount] = {};
bool Gamepad::buttons_[buttonCount] = {};
bool Gamepad::wentDown_[buttonCount] = {};
bool Gamepad::tapped_[buttonCount] = {};
int Gamepad::hat_ = 0;

namespace {

SDL_Joystick* joystick = nullptr;
// A pad's event arrived since open: a pad SDL didn't list at the start (or a pushed one) is there.
bool eventsSeen = false;

constexpr int halfTravel = 8192;    // a trigger (resting at -32768) pressed past its middle

std::string oneAxis() {
    // TRANSLATORS: what is wrong with the setting of a stick's action, after "key = value".
    return translateUtf8("スティックの操作なので軸（「axis N」）をひとつだけ取ります");
}

// "button 5", "axis 2": one binding; what is wrong with the text otherwise.
std::string parseBinding(std::string_view text, Gamepad::Binding& out, const bool stick) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // TRANSLATORS: what is wrong with a pad's setting, after "key = value"; "axis N" and "button N" are
    // what the file holds, kept as they are.
    const std::string form = stick ? translateUtf8("「axis N」の形ではありません")
                                   : translateUtf8("「button N」か「axis N」、またはそのふたつをコンマで区切ったものではありません");
    Kind kind;
    if (text.substr(0, 7) == "button ") {
        kind = Kind::button;
        text.remove_prefix(7);
    } else if (text.substr(0, 5) == "axis ") {
        kind = Kind::axis;
        text.remove_prefix(5);
    } else {
        return form;
    }
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return form;
    const bool axis = kind == Kind::axis;
    const int count = axis ? Gamepad::axisCount : Gamepad::buttonCount;
    int index = 0;
    for (const char c : text) index = std::min(index * 10 + (c - '0'), count);  // past the last: count
    if (index >= count) {
        // The number as written, but a long one cut short: the message quotes the line's start already.
        const std::string number = util::printable(text, 12), last = std::to_string(count - 1);
        // TRANSLATORS: a pad's setting naming a button (or axis) the pad can't have: its number, the last one.
        return axis ? translateUtf8("パッドにない軸 %s を指しています（軸は 0 から %s）", {number, last})
                    : translateUtf8("パッドにないボタン %s を指しています（ボタンは 0 から %s）", {number, last});
    }
    if (stick && !axis) return oneAxis();
    out = {kind, index};
    return {};
}

// "button 5, axis 5" of the bindings that are there.
std::string bindingsText(const Gamepad::Binding* const bindings, const int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const Gamepad::Binding& b = bindings[i];
        if (b.kind == Kind::none) continue;
        if (!text.empty()) text += ", ";
        text += (b.kind == Kind::button ? "button " : "axis ") + std::to_string(b.index);
    }
    return text;
}

// The bindings of a value, and what is wrong with it.
std::string parseBindings(std::string_view value, const bool stick, Gamepad::Binding (&parsed)[2], int& count) {
    count = 0;
    while (true) {
        const std::size_t comma = value.find(',');
        if (count == Gamepad::bindingsPerAction) {
            // TRANSLATORS: what is wrong with a pad's setting, after "key = value".
            return stick ? oneAxis() : translateUtf8("みっつ以上あります（ふたつまでです）");
        }
        const std::string problem = parseBinding(value.substr(0, comma), parsed[count], stick);
        if (!problem.empty()) return problem;
        ++count;
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    if (stick && count > 1) return oneAxis();
    return {};
}

}  // namespace

void Gamepad::setActions(const Action* const actions, const int count) {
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

void Gamepad::loadMapping(const SettingSource& settings) {
    defaultMapping();
    for (int a = 0; a < actionCount_; ++a) {
        const bool stick = actions_[a].reading == Reading::position;
        Binding parsed[bindingsPerAction];
        int count = 0;
        const std::string* const value = settings.take(
            settingsKey(a), [&](std::string_view v) { return parseBindings(v, stick, parsed, count); },
            settings.defaultKept(bindingsText(mapping[a], bindingsPerAction)));
        if (value == nullptr) continue;
        parseBindings(*value, stick, parsed, count);  // the value taken, which need not be the last one checked
        for (int i = 0; i < bindingsPerAction; ++i) mapping[a][i] = i < count ? parsed[i] : Binding{};
    }
}

bool Gamepad::bind(const int action, const Binding binding) {
    UTIL_ENFORCE(action >= 0 && action < actionCount_);
    if (actions_[action].reading == Reading::position && binding.kind != Kind::axis) return false;
    mapping[action][0] = binding;
    for (int i = 1; i < bindingsPerAction; ++i) mapping[action][i] = {};
    return true;
}

std::string Gamepad::settingsKey(const int action) { return "pad." + std::string(actions_[action].name); }

std::string Gamepad::mappingText(const int action) { return bindingsText(mapping[action], bindingsPerAction); }

bool Gamepad::connected() { return joystick != nullptr || eventsSeen; }

void Gamepad::open() {
    reset();
    if (SDL_NumJoysticks() > 0) joystick = SDL_JoystickOpen(0);
    SDL_JoystickEventState(SDL_ENABLE);
}

void Gamepad::close() {
    if (joystick != nullptr && SDL_WasInit(SDL_INIT_JOYSTICK) != 0) SDL_JoystickClose(joystick);
    joystick = nullptr;
    eventsSeen = false;
}

void Gamepad::reset() {
    for (int& a : axes_) a = 0;
    for (bool& b : buttons_) b = false;
    for (bool& b : wentDown_) b = false;
    for (bool& b : tapped_) b = false;
    hat_ = 0;
}

bool Gamepad::handleEvent(const SDL_Event& event) {
    const bool taken = take(event);
    if (taken) eventsSeen = true;
    return taken;
}

bool Gamepad::take(const SDL_Event& event) {
    switch (event.type) {
    case SDL_JOYAXISMOTION:
        if (event.jaxis.which != 0 || event.jaxis.axis >= axisCount) return false;
        axes_[event.jaxis.axis] = event.jaxis.value;
        return true;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (event.jbutton.which != 0 || event.jbutton.button >= buttonCount) return false;
        buttons_[event.jbutton.button] = event.jbutton.state == SDL_PRESSED;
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
        tapped_[b] = wentDown_[b];
        wentDown_[b] = false;
    }
}

bool Gamepad::held(const int action) {
    for (const Binding& b : mapping[action]) {
        if (b.kind == Kind::button && (buttons_[b.index] || tapped_[b.index])) return true;
        if (b.kind == Kind::axis && axes_[b.index] > halfTravel) return true;
    }
    return false;
}

double Gamepad::position(const int action) {
    const Binding& b = mapping[action][0];
    if (b.kind != Kind::axis) return 0;
    const int value = axes_[b.index];
    return std::abs(value) < Gamepad::restZone ? 0 : value / 32768.0;
}

}  // namespace quillon::input
