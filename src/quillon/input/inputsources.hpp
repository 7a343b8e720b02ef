// The input sources beyond the keyboard and mouse: alternative keys, the gamepad and autofire. Each
// frame they write the same input state the keyboard and mouse fill (Keyboard::keys, Mouse::buttons
// and the Cursor), so the game reads one record and never asks where it came from. Which key or
// button each of them holds down is the program's to say: the sources know none of their own.
#pragma once

#include <SDL/SDL_events.h>

#include <cstdint>

#include "quillon/input/inputrecord.hpp"

namespace quillon::input {

// One way a source holds a key or mouse button of the input state down.
struct Press {
    enum class By : std::uint8_t {
        key,                // another key held (code: its key symbol)
        padButton,          // a pad button action held (code: the action)
        stickLow,           // a pad stick action past half way to -1, left or up (code: the action)
        stickHigh,          // past half way to +1, right or down
        hat,                // the pad's hat (code: an SDL_HAT_ bit)
        padButtonAtTarget,  // a pad button action held while InputSources::clickTarget names a point,
                            // where the cursor goes (code: the action)
    };
    By by;
    int code;
    InputSource target;
};

// What the sources do, given by the program before setUp.
struct SourceMap {
    const Press* presses = nullptr;
    int pressCount = 0;
    // The pad's stick actions that place the crosshair at aimDistance logical pixels from
    // InputSources::aimOrigin, in the stick's direction; -1: none.
    int aimX = -1;
    int aimY = -1;
    double aimDistance = 0;
    // The button autofire presses again while it is held; code 0: none.
    InputSource autofire = {InputSource::Kind::button, 0};
};

class InputSources {
public:
    // The map; its press table is kept, not copied. At most targetCapacity keys and buttons, the
    // sources of KeyBindings' actions (given before) among them.
    static void configure(const SourceMap& map);
    static constexpr int targetCapacity = 16;

    // Opens the first joystick; the map, the pad's actions and mapping and autofire are set before.
    static void setUp();
    static void shutdown();
    // Takes one event of the frame's queue (pad events, mouse buttons and motion).
    static void handleEvent(const SDL_Event& event);
    // The frame's one step after the keyboard sample, the mouse frame advance and the cursor, before
    // anything reads the state: the presses onto their keys and buttons, the crosshair, then
    // autofire. With none of them in use the state stays exactly as sampled.
    static void apply();
    // Every source released, the remembered states forgotten (a fresh start, and tests).
    static void reset();

    // A held autofire button reads as pressed again every autofirePeriod frames (8: 7.5 a second).
    static bool autofire;
    static constexpr int defaultAutofirePeriod = 8;
    static int autofirePeriod;
    // The period for a rate in shots a second at 60 frames a second, the nearest whole frames.
    static void setAutofireRate(double shotsPerSecond);

    // Set by the program, in logical pixels (the Cursor's): where the pad's aim starts (false when
    // there is nothing to aim from), and where a padButtonAtTarget press of action clicks (false:
    // nowhere now, and the press holds nothing).
    static bool (*aimOrigin)(double& x, double& y);
    static bool (*clickTarget)(int action, double& x, double& y);
};

}  // namespace quillon::input
