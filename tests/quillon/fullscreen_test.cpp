// Fullscreen on the virtual display of the tests (1600 x 1200): the 640 x 480 picture at twice its
// size, centred between black borders of 160 and 120 pixels, the mouse mapped through the same
// transform, and back to the window it left.
#include "quillon/window.hpp"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "quillon/cursor.hpp"
#include "quillon/gamemain.hpp"
#include "quillon/loophooks.hpp"
#include "quillon/sortie/controls.hpp"
#include "support/busy_display.hpp"
#include "util/mouse.hpp"

namespace {

using quillon::WindowMode;

// A picture with something in each corner and a texture in the middle: a lost GL context, a
// stretched or a shifted picture all change it.
GLuint texture = 0;

void drawMarks() {
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    const struct {
        float r, g, b;
        double x, y;
    } corners[] = {{1, 0, 0, -320, 220}, {0, 1, 0, 300, 220}, {1, 1, 0, -320, -240}, {1, 0, 1, 300, -240}};
    for (const auto& c : corners) {
        glColor3f(c.r, c.g, c.b);
        glVertex2d(c.x, c.y);
        glVertex2d(c.x + 20, c.y);
        glVertex2d(c.x + 20, c.y + 20);
        glVertex2d(c.x, c.y + 20);
    }
    glEnd();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2d(0, 0);
    glVertex2d(-8, -8);
    glTexCoord2d(1, 0);
    glVertex2d(8, -8);
    glTexCoord2d(1, 1);
    glVertex2d(8, 8);
    glTexCoord2d(0, 1);
    glVertex2d(-8, 8);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

// The back buffer's pixels of a rectangle (origin bottom-left), RGB.
std::vector<std::uint8_t> readBack(const int x, const int y, const int width, const int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::vector<std::uint8_t> drawnPicture(const int x, const int y, const int width, const int height) {
    quillon::GameMain::update();
    quillon::GameMain::draw();
    glFinish();
    return readBack(x, y, width, height);
}

// A frame has been shown: the GL drawable takes a new window size only after a buffer swap.
void showFrame() {
    quillon::GameMain::draw();
    SDL_GL_SwapBuffers();
}

TEST(Fullscreen, ThePictureDoubledAndCentredAndTheMouseMappedThroughTheSameTransform) {
    ASSERT_EQ(SDL_GetVideoSurface(), nullptr) << "the desktop's size is read before the first window";
    setenv("SDL_VIDEODRIVER", "x11", 0);
    ASSERT_TRUE(testsupport::retryOnBusyDisplay([] { return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }))
        << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    quillon::setWindowMode(WindowMode::doubled);
    EXPECT_EQ(SDL_GetVideoSurface(), nullptr) << "chosen before the window opens, not opened";
    quillon::openWindow();
    ASSERT_EQ(quillon::screenWidth, 1280);

    const std::uint8_t green[3] = {0, 255, 0};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, green);
    quillon::loopHooks = {};
    quillon::loopHooks.drawOverScene = drawMarks;
    showFrame();
    const std::vector<std::uint8_t> doubled = drawnPicture(0, 0, 1280, 960);

    quillon::setWindowMode(WindowMode::fullscreen);
    ASSERT_EQ(quillon::windowMode(), WindowMode::fullscreen);
    EXPECT_EQ(quillon::screenWidth, 1600);
    EXPECT_EQ(quillon::screenHeight, 1200);
    EXPECT_EQ(quillon::windowScale, 2);
    const quillon::PictureArea area = quillon::pictureArea();
    EXPECT_EQ(area.left, 160);
    EXPECT_EQ(area.top, 120);
    EXPECT_EQ(area.width, 1280);
    EXPECT_EQ(area.height, 960);
    showFrame();
    EXPECT_EQ(drawnPicture(160, 120, 1280, 960), doubled) << "the 2x window's picture, texture included";
    // The borders, each a strip one pixel wider than it is, so that the picture's edge is checked too.
    const struct {
        int x, y, width, height;
    } borders[] = {{0, 0, 160, 1200}, {1440, 0, 160, 1200}, {160, 0, 1280, 120}, {160, 1080, 1280, 120}};
    for (const auto& b : borders) {
        const std::vector<std::uint8_t> border = readBack(b.x, b.y, b.width, b.height);
        EXPECT_EQ(border, std::vector<std::uint8_t>(border.size(), 0)) << b.x << "," << b.y;
    }

    // Screen pixel (160 + 2 * 500, 120 + 2 * 200) is logical (500, 200), world (180, 40).
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 1160;
    motion.motion.y = 520;
    util::Mouse::handleEvent(motion);
    quillon::GameMain::completeInput();
    EXPECT_EQ(quillon::Cursor::x, 500);
    EXPECT_EQ(quillon::Cursor::y, 200);
    const quillon::sortie::Vec2 aim = quillon::sortie::controls::cursorInWorld();
    EXPECT_EQ(aim.x, 180);
    EXPECT_EQ(aim.y, 40);
    quillon::Cursor::place(0, 479);
    EXPECT_EQ(util::Mouse::x, 160);
    EXPECT_EQ(util::Mouse::y, 120 + 958);

    // Back to the window it left, at its size, drawn as before.
    quillon::toggleFullscreen();
    EXPECT_EQ(quillon::windowMode(), WindowMode::doubled);
    EXPECT_EQ(quillon::screenWidth, 1280);
    EXPECT_EQ(quillon::windowScale, 2);
    EXPECT_EQ(SDL_GetVideoSurface()->w, 1280);
    showFrame();
    EXPECT_EQ(drawnPicture(0, 0, 1280, 960), doubled);
    quillon::loopHooks = {};
}

TEST(Fullscreen, F5LeavesItForTheWindowItLeft) {
    setenv("SDL_VIDEODRIVER", "x11", 0);
    ASSERT_TRUE(testsupport::retryOnBusyDisplay([] { return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }))
        << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    quillon::setWindowMode(WindowMode::single);
    quillon::openWindow();
    quillon::loopHooks = {};
    quillon::toggleFullscreen();
    ASSERT_EQ(quillon::windowMode(), WindowMode::fullscreen);
    EXPECT_EQ(quillon::windowScale, 2);
    showFrame();
    quillon::toggleWindowScale();
    EXPECT_EQ(quillon::windowMode(), WindowMode::single);
    EXPECT_EQ(quillon::screenWidth, 640);
    EXPECT_EQ(quillon::windowScale, 1);
    const quillon::PictureArea area = quillon::pictureArea();
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.width, 640);
}

}  // namespace
