// The first joystick as a twin-stick pad: its axes, buttons and hat followed from SDL's events, and
// the mapping of the actions the program gives it onto them.
#pragma once

#include <SDL/SDL_events.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon::input {

class Gamepad {
public:
    struct Binding {
        enum class Kind { none, button, axis };
        Kind kind = Kind::none;
        int index = 0;
    };
    static constexpr Binding button(int index) { return {Binding::Kind::button, index}; }
    static constexpr Binding axis(int index) { return {Binding::Kind::axis, index}; }
    static constexpr int bindingsPerAction = 2;
    static constexpr int axisCount = 16;
    static constexpr int buttonCount = 32;
    // Of an axis' 32767: nearer its middle a stick is at rest (a pad at rest drifts); past half its
    // travel it is held, and holds what it stands for.
    static constexpr int restZone = 8000;
    static constexpr int heldTravel = 16384;

    // A stick action reads the position of one axis; a button action is held by its buttons and by
    // its axes past half their travel (triggers rest at one end and travel to the other).
    enum class Reading : std::uint8_t { position, held };
    // One thing the pad does: its settings key without "pad." ("walk_x"), and its default bindings.
    struct Action {
        std::string_view name;
        Reading reading;
        Binding first;
        Binding second = {};
    };
    static constexpr int actionCapacity = 16;

    // The actions, numbered by their place in the table; kept, not copied. Given before loadMapping.
    static void setActions(const Action* actions, int count);

    // The mapping: the default bindings, then the "pad.<action> = button N, axis M" values that
    // lookUp finds (the settings); a value it can't read is reported, shortened, naming source and
    // the line that lineOf gives, and the default kept.
    static Binding mapping[actionCapacity][bindingsPerAction];
    using LookUp = const std::string* (*)(std::string_view key);
    using LineOf = int (*)(std::string_view key);
    static void defaultMapping();
    static void loadMapping(LookUp lookUp, std::string_view source, LineOf lineOf = nullptr);
    static int actionCount() { return actionCount_; }
    static const Action& action(int index) { return actions_[index]; }
    // Binds one button or axis to an action alone; false (nothing changed) for a button given to a
    // stick action, which reads a position.
    static bool bind(int action, Binding binding);
    // "pad.<name>", and the action's mapping as the settings write it: "button 5, axis 5".
    static std::string settingsKey(int action);
    static std::string mappingText(int action);

    // Opens the first joystick SDL finds, if there is one; events of pushed devices are taken
    // all the same.
    static void open();
    static void close();
    // Takes one event; true when it was a joystick event of the first pad.
    static bool handleEvent(const SDL_Event& event);
    // Every axis centred, every button up.
    static void reset();
    // Once a frame, after its events and before anything reads the pad: a button that went down
    // since the last start is held for this frame, even if it is up again already (a tap shorter
    // than a frame).
    static void startFrame();

    // A button action held: one of its buttons down or tapped this frame, or one of its axes past
    // half its travel.
    static bool held(int action);
    // A stick action's position from -1 to 1, 0 inside the dead zone; the first bound axis.
    static double position(int action);
    // The hat: SDL_HAT_UP, SDL_HAT_RIGHT, ... bits.
    static int hat() { return hat_; }
    // The pad as its events left it, for a view of what is pressed.
    static bool buttonDown(int index) { return buttons_[index]; }
    static int axisValue(int index) { return axes_[index]; }

private:
    static const Action* actions_;
    static int actionCount_;
    static int axes_[axisCount];
    static bool buttons_[buttonCount];
    static bool wentDown_[buttonCount];
    static bool tapped_[buttonCount];
    static int hat_;
};

}  // namespace quillon::input
