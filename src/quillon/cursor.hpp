// The pointer as the game reads it: a pixel of the 640 x 480 logical picture, whatever the window's
// magnification; window pixels are converted here once a frame and nowhere else.
#pragma once

namespace quillon {

class Cursor {
public:
    // Origin top-left, y down, like the window's pixels; 0 to 639 and 0 to 479 inside the window.
    static int x;
    static int y;

    // From util::Mouse: its window pixel less the picture's border, divided by the window scale. Once a
    // frame in the loop's input step, after the window's keys, so that it reads the window the frame
    // ends with. Over a fullscreen border it lies outside 0 to 639 and 0 to 479.
    static void followMouse();
    // Put there by a source other than the mouse (the pad, a recording being played). util::Mouse
    // follows, so that what reads window pixels (the actors' mouse-over, the overlay) sees it there.
    static void place(int atX, int atY);
};

}  // namespace quillon
