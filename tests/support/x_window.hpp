// Direct X requests a player's tools cannot make: reading a window's pixels, asking it to close.
#pragma once

#include "support/rgba_image.hpp"

namespace testsupport {

// The window's present contents from the server ($DISPLAY); an empty picture when it can't be read.
RgbaImage captureWindow(unsigned long window);

// Sends the window manager's close request (WM_DELETE_WINDOW), as the title bar's close button does.
// False when the display can't be reached or the window doesn't take the request.
bool requestClose(unsigned long window);

}  // namespace testsupport
