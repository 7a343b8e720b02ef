// Mouse state: buttons and position, followed from SDL's mouse events.
#pragma once

#include <SDL/SDL_events.h>

#include "util/buttonstate.hpp"

namespace util {

class Mouse {
public:
    static constexpr int buttonCount = 8;

    // Takes one event; true when it was a mouse event (motion, or a button 1 to 8). A button let go
    // in the same frame's events as it went down reads as pressed for that frame.
    static bool handleEvent(const SDL_Event& event);
    // Counts one more frame for every button, and releases the buttons latched the frame before;
    // called once per frame after the event queue.
    static void advanceFrame();

    // SDL button b (1 left, 2 middle, 3 right, 4/5 wheel) lives at b - 1.
    static ButtonState buttons[buttonCount];
    // Last motion position in window pixels, origin top-left, y down (1280 x 960 at scale 2).
    static int x;
    static int y;

private:
    // Let go while latched as pressed: released at the next frame's advance.
    static bool releaseNext_[buttonCount];
};

}  // namespace util
