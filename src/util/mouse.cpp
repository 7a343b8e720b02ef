// Mouse state: button transitions from events, frame counting, last position.
#include "util/mouse.hpp"

namespace util {

// Frames start at 100 so that no button reads as released this frame at start.
ButtonState Mouse::buttons[buttonCount] = {{false, 100}, {false, 100}, {false, 100}, {false, 100},
                                           {false, 100}, {false, 100}, {false, 100}, {false, 100}};
int Mouse::x = 0;
int Mouse::y = 0;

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
        // Frames 0: the advance after the event queue makes it 1, "this frame".
        buttons[b - 1] = {event.type == SDL_MOUSEBUTTONDOWN, 0};
        return true;
    }
    default:
        return false;
    }
}

void Mouse::advanceFrame() {
    for (ButtonState& button : buttons) ++button.frames;
}

}  // namespace util
