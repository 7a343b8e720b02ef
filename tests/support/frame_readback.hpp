// The back buffer read back after a draw, and how far two such frames are apart.
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

// RGBA rows bottom to top, width x height pixels from the window's bottom-left corner.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Runs GameMain::draw, waits for the renderer and reads the back buffer at the window's size into
// frame, whose pixels keep their storage from one frame to the next: a test reading hundreds of
// frames allocates none after its first (a freshly mapped megabyte a frame costs more in page faults
// than the drawing, above all under the sanitizer, whose allocator maps every large block anew).
void drawFrame(Frame& frame);
// The same into a new frame, for a test that reads a few.
Frame drawnFrame();

// The largest difference of a colour channel, how many pixels differ at all, and where the first
// pixel with the largest difference lies (x right, y up).
struct FrameDifference {
    int largest = 0;
    int pixels = 0;
    int x = -1;
    int y = -1;
};

FrameDifference difference(const Frame& a, const Frame& b);

}  // namespace testsupport
