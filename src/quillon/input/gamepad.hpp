// The first joystick as a twin-stick pad: its axes, buttons and hat followed from SDL's events,
// and the one table that says which of them does what.
#pragma once

#include <SDL/SDL_events.h>

#include <string>
#include <string_view>

namespace quillon::input {

class Gamepad {
public:
    // What the pad can do; each is bound to up to two axes or buttons.
    enum Action { walkX, walkY, aimX, aimY, fire, special, stairs, pause, back, easy, endless, actionCount };

    struct Binding {
        enum class Kind { none, button, axis };
        Kind kind = Kind::none;
        int index = 0;
    };
    static constexpr int bindingsPerAction = 2;
    static constexpr int axisCount = 16;
    static constexpr int buttonCount = 32;

    // The mapping: the default layout, then the "pad.<action> = button N, axis M" values that lookUp
    // finds (the settings); a value it can't read is reported, shortened, naming source and the line
    // that lineOf gives, and the default kept.
    static Binding mapping[actionCount][bindingsPerAction];
    using LookUp = const std::string* (*)(std::string_view key);
    using LineOf = int (*)(std::string_view key);
    static void defaultMapping();
    static void loadMapping(LookUp lookUp, std::string_view source, LineOf lineOf = nullptr);
    // The settings key of an action without its "pad." ("walk_x", "fire", ...).
    static std::string_view actionName(Action action);

    // Opens the first joystick SDL finds, if there is one; events of pushed devices are taken
    // all the same.
    static void open();
    static void close();
    // Takes one event; true when it was a joystick event of the first pad.
    static bool handleEvent(const SDL_Event& event);
    // Every axis centred, every button up.
    static void reset();

    // A button action held: one of its buttons down, or one of its axes past half its travel
    // (triggers rest at one end and travel to the other).
    static bool held(Action action);
    // A stick action's position from -1 to 1, 0 inside the dead zone; the first bound axis.
    static double position(Action action);
    // The hat: SDL_HAT_UP, SDL_HAT_RIGHT, ... bits.
    static int hat() { return hat_; }

private:
    static int axes_[axisCount];
    static bool buttons_[buttonCount];
    static int hat_;
};

}  // namespace quillon::input
