// Keyboard state: per key, down or up and for how many frames.
#include "util/keyboard.hpp"

#include <SDL/SDL.h>

#include <algorithm>

namespace util {

static_assert(Keyboard::keyCount == SDLK_LAST, "one state per SDL 1.2 key symbol");

ButtonState Keyboard::keys[keyCount];

void Keyboard::sample() {
    int n = 0;
    const Uint8* const state = SDL_GetKeyState(&n);
    sample(state, n);
}

void Keyboard::sample(const std::uint8_t* const state, const int n) {
    const int count = std::min(n, keyCount);
    for (int i = 0; i < count; ++i) {
        const bool down = state[i] != 0;
        ButtonState& key = keys[i];
        if (down == key.pressed) {
            ++key.frames;
        } else {
            key.pressed = down;
            key.frames = 1;
        }
    }
}

}  // namespace util
