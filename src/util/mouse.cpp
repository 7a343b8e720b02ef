// Mouse state: button transitions from events, frame counting, last position.
#include "util/mouse.hpp"

namespace util {

// Frames start at 100 so that no button reads as released this frame at start.
ButtonState Mouse::buttons[buttonCount] = {{false, 100}, {false, 100}, {false, 100}, {false, 100},
                                           {false, 100}, {false, 100}, {false, 100}, {false, 100}};
int Mouse::x = 0;
int Mouse::y = 0;
bool Mouse::releaseNext_[buttonCount] = {};

bool Mouse::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        x = event.motion.x;
        y = event.motion.y;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int b = event.button.button;
        if (b < 1 || b > buttonCount) return false;
        ButtonState& button = buttons[b - 1];
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // Let go in the frame it went down in: pressed for this frame all the same, released in the
        // next (a click shorter than a frame, or a touchpad's tap).
        if (!down && button.pressed && button.frames == 0) {
            releaseNext_[b - 1] = true;
            return true;
        }
        releaseNext_[b - 1] = false;
        // Frames 0: the advance after the event queue makes it 1, "this frame".
        button = {down, 0};
        return true;
    }
    default:
        return false;
    }
}

void Mouse::advanceFrame() {
    for (int b = 0; b < buttonCount; ++b) {
        ButtonState& button = buttons[b];
        if (releaseNext_[b] && button.frames > 0) {
            button = {false, 1};
            releaseNext_[b] = false;
        } else {
            ++button.frames;
        }
    }
}

}  // namespace util
