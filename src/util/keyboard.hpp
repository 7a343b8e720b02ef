// Keyboard state, sampled from SDL's key-state array once per frame.
#pragma once

#include <cstdint>

#include "util/buttonstate.hpp"

namespace util {

class Keyboard {
public:
    static constexpr int keyCount = 323;  // SDLK_LAST of SDL 1.2

    // Reads SDL's key states; called once per frame after the event queue is drained.
    static void sample();
    // The same step over a given key-state array of n entries (what SDL_GetKeyState returns).
    static void sample(const std::uint8_t* state, int n);

    // Indexed by SDL key symbol (SDLK_a, SDLK_F5, ...).
    static ButtonState keys[keyCount];
};

}  // namespace util
