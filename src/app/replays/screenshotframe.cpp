// The frame of the first game whose picture --screenshot asks for.
#include "app/replays/screenshotframe.hpp"

#include <iostream>

#include "quillon/shell/screenshot.hpp"

namespace app::replays {

namespace {

struct Screenshot {
    std::uint32_t frame = 0;  // 0: none
    std::string path;
    std::uint32_t gamesBegun = 0;
    std::uint32_t firstGameFrames = 0;  // the most the first game reached
} screenshot;

}  // namespace

void screenshotAt(const std::uint32_t frame, const std::string& path) {
    screenshot.frame = frame;
    screenshot.path = path;
}

void gameBegun() { ++screenshot.gamesBegun; }

void screenshotAfterDraw(const std::uint32_t frames) {
    if (screenshot.frame == 0 || screenshot.gamesBegun != 1) return;
    if (frames > screenshot.firstGameFrames) screenshot.firstGameFrames = frames;
    if (frames != screenshot.frame) return;
    quillon::shell::saveScreenshot(screenshot.path);
    screenshot.frame = 0;
}

bool screenshotMissed() {
    if (screenshot.frame == 0) return false;
    std::cerr << "fukami: --screenshot " << screenshot.frame << ": the first game had " << screenshot.firstGameFrames
              << " frames; " << screenshot.path << " was not written" << std::endl;
    return true;
}

}  // namespace app::replays
