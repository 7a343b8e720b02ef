// Requests to a busy display, tried again.
#include "support/busy_display.hpp"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace testsupport {

// Three attempts at most with 100 ms between them, so attempt must bear being repeated.
bool retryOnBusyDisplay(const std::function<bool()>& attempt) {
    for (int tries = 1;; ++tries) {
        if (attempt()) return true;
        if (tries == 3) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// The arguments reach the shell as they are, so callers quote them; only exit status 0 counts as
// success.
bool xdotool(const std::string& arguments) {
    const std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
    return retryOnBusyDisplay([&command] { return std::system(command.c_str()) == 0; });
}

}  // namespace testsupport
