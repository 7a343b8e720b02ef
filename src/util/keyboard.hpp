// Keyboard state, sampled from SDL's key-state array once per frame; a tap too short for the
// sample is latched from the frame's key events.
#pragma once

#include <SDL/SDL_events.h>

#include <cstdint>

#include "util/buttonstate.hpp"

namespace util {

class Keyboard {
public:
    static constexpr int keyCount = 323;  // SDLK_LAST of SDL 1.2

    // Takes one event of the frame's queue; true when it was a key event. A key that went down since
    // the last sample counts as a new press there even when it is up again by then.
    static bool handleEvent(const SDL_Event& event);
    // Reads SDL's key states; called once per frame after the event queue is drained.
    static void sample();
    // The same step over a given key-state array of n entries (what SDL_GetKeyState returns).
    static void sample(const std::uint8_t* state, int n);

    // Indexed by SDL key symbol (SDLK_a, SDLK_F5, ...).
    static ButtonState keys[keyCount];

private:
    // Since the last sample: a key went down, a key went up.
    static bool wentDown_[keyCount];
    static bool wentUp_[keyCount];
};

}  // namespace util
