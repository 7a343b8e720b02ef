// The window mode read from settings.txt at start-up and written there when it changes.
#include "quillon/shell/windowsetting.hpp"

#include <string_view>

#include "quillon/shell/settings.hpp"
#include "quillon/window.hpp"

namespace quillon::shell {

namespace {

struct Named {
    WindowMode mode;
    std::string_view name;
};
constexpr Named names[] = {
    {WindowMode::single, "1x"},
    {WindowMode::doubled, "2x"},
    {WindowMode::fullscreen, "fullscreen"},
};

// The mode the window had when the settings were last in step with it.
WindowMode kept = WindowMode::single;

std::string_view nameOf(const WindowMode mode) {
    for (const Named& named : names) {
        if (named.mode == mode) return named.name;
    }
    return names[0].name;
}

}  // namespace

void loadWindowMode() {
    kept = WindowMode::single;
    if (const std::string* const value = Settings::find("window")) {
        bool known = false;
        for (const Named& named : names) {
            if (*value == named.name) {
                kept = named.mode;
                known = true;
            }
        }
        if (!known) Settings::reportValue("window", "is none of 1x, 2x, fullscreen; the window opens at 1x");
    }
    setWindowMode(kept);
}

void settleWindowMode() { kept = windowMode(); }

void rememberWindowMode() {
    const WindowMode now = windowMode();
    if (now == kept) return;
    kept = now;
    Settings::set("window", nameOf(now));
}

}  // namespace quillon::shell
