// Keyboard state: per key, down or up and for how many frames.
#include "util/keyboard.hpp"

#include <SDL/SDL.h>

#include <algorithm>

namespace util {

static_assert(Keyboard::keyCount == SDLK_LAST, "one state per SDL 1.2 key symbol");

ButtonState Keyboard::keys[keyCount];
bool Keyboard::wentDown_[keyCount] = {};
bool Keyboard::wentUp_[keyCount] = {};

bool Keyboard::handleEvent(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const int symbol = event.key.keysym.sym;
    if (symbol < 0 || symbol >= keyCount) return false;
    (event.type == SDL_KEYDOWN ? wentDown_ : wentUp_)[symbol] = true;
    return true;
}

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
        // Down since the last sample, and not merely a repeat of a key held all along: a press, for
        // this frame at least, even if it has been let go again (a tap shorter than a frame).
        const bool newPress = wentDown_[i] && (!key.pressed || wentUp_[i]);
        if (newPress) {
            key = {true, 1};
        } else if (down == key.pressed) {
            ++key.frames;
        } else {
            key.pressed = down;
            key.frames = 1;
        }
        wentDown_[i] = false;
        wentUp_[i] = false;
    }
}

}  // namespace util
