// The window's picture as drawn, written to a BMP file: frame-exact screenshots for comparing runs.
#pragma once

#include <string>

namespace quillon::shell {

// Reads the picture from the back buffer (call after the draw step, before the swap), the window's
// pixels without the fullscreen borders, and writes it as a 24-bit BMP; a failure raises.
void saveScreenshot(const std::string& path);

}  // namespace quillon::shell
