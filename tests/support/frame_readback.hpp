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

// Runs GameMain::draw, waits for the renderer and reads the back buffer at the window's size.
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
