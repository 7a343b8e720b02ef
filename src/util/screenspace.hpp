// A fixed 640 x 480 drawing space with the origin at the bottom-left corner, whatever the window size.
#pragma once

namespace util {

// While it lives, the projection is the 640 x 480 screen space and the model-view matrix is the
// identity; both matrices are restored when it goes, and the matrix mode is left at GL_MODELVIEW.
class ScreenSpace {
public:
    ScreenSpace();
    ~ScreenSpace();
    ScreenSpace(const ScreenSpace&) = delete;
    ScreenSpace& operator=(const ScreenSpace&) = delete;

    // Covers the whole space with black at the given opacity (the panels and veils that dim the
    // scene under a text); leaves the colour white.
    static void shade(double alpha);
};

}  // namespace util
