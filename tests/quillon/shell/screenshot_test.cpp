// Screenshots: the picture as drawn, in fullscreen without the black borders around it.
#include "quillon/shell/screenshot.hpp"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "quillon/gamemain.hpp"
#include "quillon/loophooks.hpp"
#include "quillon/window.hpp"
#include "support/sdl_fixture.hpp"
#include "support/scratch_folder.hpp"

namespace {

// Whether the pixel at (x, y) of a 24-bit surface, origin top-left, is the picture's clear colour
// (0.01, 0.3, 0.72), give or take the rounding of a channel.
bool clearColourAt(const SDL_Surface& s, const int x, const int y) {
    const auto* const p = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch + x * 3;
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(p[0] | p[1] << 8 | p[2] << 16, s.format, &r, &g, &b);
    return std::abs(r - 3) <= 1 && std::abs(g - 77) <= 1 && std::abs(b - 184) <= 1;
}

TEST(Screenshot, InFullscreenIsThePictureWithoutItsBorders) {
    ASSERT_EQ(SDL_GetVideoSurface(), nullptr) << "the desktop's size is read before the first window";
    testsupport::startVideo();
    // Opened in fullscreen straight away, as a run whose settings say so.
    quillon::setWindowMode(quillon::WindowMode::fullscreen);
    quillon::openWindow();
    ASSERT_EQ(quillon::windowMode(), quillon::WindowMode::fullscreen);
    ASSERT_EQ(quillon::screenWidth, 1600);
    quillon::loopHooks = {};
    quillon::GameMain::update();
    quillon::GameMain::draw();

    const testsupport::ScratchFolder folder("quillon-screenshot");
    const std::string path = (folder.path() / "shot.bmp").string();
    quillon::shell::saveScreenshot(path);
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot(SDL_LoadBMP(path.c_str()), SDL_FreeSurface);
    ASSERT_NE(shot, nullptr) << SDL_GetError();
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 960);
    // The picture up to each corner: no border in it.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1279, 0}, std::pair{0, 959}, std::pair{1279, 959}}) {
        EXPECT_TRUE(clearColourAt(*shot, x, y)) << x << "," << y;
    }
}

}  // namespace
