/*
 * Draws a frame with the game's own draw and reads the pixels back, so that two frames can be
 * compared by colour.
 */
#include "support/frame_readback.hpp"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "quillon/gamemain.hpp"
#include "quillon/window.hpp"

namespace testsupport {

void drawFrame(Frame& frame) {
    quillon::GameMain::draw();
    glFinish();
    frame.width = quillon::screenWidth;
    frame.height = quillon::screenHeight;
    frame.rgba.resize(static_cast<std::size_t>(frame.width) * frame.height * 4);
    glReadBuffer(GL_BACK);
    // No padding between rows, which the index arithmetic in difference relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
}

Frame drawnFrame() {
    Frame frame;
    drawFrame(frame);
    return frame;
}

FrameDifference difference(const Frame& a, const Frame& b) {
    FrameDifference d;
    if (a.width != b.width || a.height != b.height) {
        // Frames of unequal size count as wholly different: pixels stays 0 and the position -1.
        d.largest = 255;
        return d;
    }
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int pixel = 0;
        // Alpha, the fourth byte, is left out.
        for (std::size_t c = i; c < i + 3; ++c) pixel = std::max(pixel, std::abs(a.rgba[c] - b.rgba[c]));
        if (pixel > d.largest) {
            d.largest = pixel;
            // At width 640, i = 2568 is pixel 642: x 2, y 1.
            d.x = static_cast<int>(i / 4) % a.width;
            d.y = static_cast<int>(i / 4) / a.width;
        }
        d.pixels += pixel > 0 ? 1 : 0;
    }
    return d;
}

}  // namespace testsupport
