// Direct X requests a player's tools cannot make: reading a window's pixels, asking it to close. Each
// opens its own connection, tried again when the busy display refuses it (busy_display.hpp).
#pragma once

#include "support/rgba_image.hpp"

namespace testsupport {

// The window's present contents from the server ($DISPLAY); an empty picture when it can't be read.
RgbaImage captureWindow(unsigned long window);

// Presses (down true) or releases the key named like an X keysym ("s", "F5", "Escape") in the window,
// delivered to it directly as xdotool's --window option does; false when it could not be sent.
// Timing a hold from here is exact, where every xdotool call costs a process start on a busy machine.
bool sendKey(unsigned long window, const char* keysym, bool down);

// Sends the window manager's close request (WM_DELETE_WINDOW), as the title bar's close button does.
// False when the display can't be reached or the window doesn't take the request.
bool requestClose(unsigned long window);

}  // namespace testsupport
