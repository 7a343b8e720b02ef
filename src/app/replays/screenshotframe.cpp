// The frame of the first game whose picture --screenshot asks for.
#include "app/replays/screenshotframe.hpp"

#include "quillon/shell/screenshot.hpp"

namespace app::replays {

namespace {

struct Screenshot {
    std::uint32_t frame = 0;  // 0: none
    std::string path;
    std::uint32_t gamesBegun = 0;
} screenshot;

}  // namespace

void screenshotAt(const std::uint32_t frame, const std::string& path) {
    screenshot.frame = frame;
    screenshot.path = path;
}

void gameBegun() { ++screenshot.gamesBegun; }

void screenshotAfterDraw(const std::uint32_t frames) {
    if (screenshot.frame == 0 || screenshot.gamesBegun != 1) return;
    if (frames != screenshot.frame) return;
    quillon::shell::saveScreenshot(screenshot.path);
    screenshot.frame = 0;
}

}  // namespace app::replays
