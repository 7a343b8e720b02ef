// The window mode read from settings.txt at start-up and written there when it changes.
#include "quillon/shell/windowsetting.hpp"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "quillon/language.hpp"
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
    const auto named = [](std::string_view value) {
        return std::find_if(std::begin(names), std::end(names), [value](const Named& n) { return n.name == value; });
    };
    const std::string* const value = Settings::take(
        "window",
        [&](std::string_view v) {
            // TRANSLATORS: what is wrong with the window's setting, after "key = value"; the values as in the file.
            return named(v) != std::end(names) ? std::string() : translateUtf8("1x、2x、fullscreen のどれでもありません");
        },
        // TRANSLATORS: what the game does instead of a refused window setting.
        translateUtf8("ウィンドウは 1x で開きます"));
    if (value != nullptr) kept = named(*value)->mode;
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
