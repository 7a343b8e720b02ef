// A busy X server now and then refuses a connection, which is no fault of the program under test:
// every request the tests make of the display goes through here and is tried again.
#pragma once

#include <functional>
#include <string>

namespace testsupport {

// Calls attempt until it returns true, three times at most, 100 ms apart; whether it did.
bool retryOnBusyDisplay(const std::function<bool()>& attempt);

// Runs xdotool with the arguments ("mousemove --window 4194306 10 20", "mousedown 1") until it
// succeeds, as retryOnBusyDisplay; whether it did. What xdotool prints is dropped, its complaints
// about the input focus of a display without a window manager among it.
bool xdotool(const std::string& arguments);

}  // namespace testsupport
