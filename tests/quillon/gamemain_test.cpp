// GameMain's frame steps in a real window: F5 and the viewport, events, the hook order, depth sizes.
#include "quillon/gamemain.hpp"
#include "quillon/fonts.hpp"
#include "quillon/loophooks.hpp"
#include "quillon/window.hpp"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "quillon/system/variables.hpp"
#include "support/loop_frame.hpp"
#include "support/sdl_fixture.hpp"
#include "util/camera.hpp"
#include "util/mouse.hpp"

namespace {

using quillon::GameMain;
using quillon::loopHooks;

void expectNear(const testsupport::Rgba& p, const int r, const int g, const int b) {
    EXPECT_NEAR(p.r, r, 1);
    EXPECT_NEAR(p.g, g, 1);
    EXPECT_NEAR(p.b, b, 1);
}

// The clear colour (0.01, 0.3, 0.72) in 8-bit channels.
void expectClearColour(const testsupport::Rgba& p) { expectNear(p, 3, 77, 184); }

class GameMainTest : public testsupport::GlTest {
protected:
    void SetUp() override {
        loopHooks = {};
        quillon::running = true;
    }
    void TearDown() override {
        loopHooks = {};
        if (quillon::windowScale != 1) pressF5();
        SDL_SetVideoMode(640, 480, 32, SDL_OPENGL);
        glViewport(0, 0, 640, 480);
    }

    // The loop's input step with F5 up, then with F5 down: one new press, held afterwards.
    static void pressF5() {
        testsupport::loopFrame({}, testsupport::FrameEnd::input);
        testsupport::loopFrame({SDLK_F5}, testsupport::FrameEnd::input);
    }
};

TEST_F(GameMainTest, F5DoublesTheWindowAndTheSameFramesDrawFillsIt) {
    // As in the loop, a frame has been shown: the GL drawable takes a new window size only once
    // a buffer swap has happened since the window was made.
    GameMain::draw();
    SDL_GL_SwapBuffers();
    pressF5();
    EXPECT_EQ(quillon::windowScale, 2);
    EXPECT_EQ(quillon::screenWidth, 1280);
    EXPECT_EQ(quillon::screenHeight, 960);
    ASSERT_NE(SDL_GetVideoSurface(), nullptr);
    EXPECT_EQ(SDL_GetVideoSurface()->w, 1280);

    GameMain::draw();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1280);
    EXPECT_EQ(viewport[3], 960);
    expectClearColour(testsupport::readPixel(1279, 959));

    // Held, not pressed again: no toggle. Released and pressed again: back to 640 x 480.
    testsupport::loopFrame({SDLK_F5}, testsupport::FrameEnd::update);
    EXPECT_EQ(quillon::windowScale, 2);
    pressF5();
    EXPECT_EQ(quillon::windowScale, 1);
    EXPECT_EQ(quillon::screenWidth, 640);
    GameMain::draw();
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);
    expectClearColour(testsupport::readPixel(639, 479));
}

TEST_F(GameMainTest, UpdateResetsTheCameraEveryFrame) {
    util::Camera::eye[2] = 5;
    util::Camera::lens[0] = 0;
    util::Camera::lensMode = util::Camera::perspective;
    util::Camera::angleMode = util::Camera::relative;
    GameMain::update();
    EXPECT_EQ(util::Camera::eye[2], 1000);
    EXPECT_EQ(util::Camera::lens[0], -320);
    EXPECT_EQ(util::Camera::lensMode, util::Camera::orthographic);
    EXPECT_EQ(util::Camera::angleMode, util::Camera::absolute);
}

// The steps record themselves; the actor steps also what they see of GL and the slot.
std::string calls;

TEST_F(GameMainTest, UpdateAndDrawCallTheStepsInOrderOverLiveActorsOnly) {
    auto& actors = quillon::system::variables.actor;
    actors[0].died = false;
    actors[1].died = true;
    actors[2].died = false;
    actors[0].frame = 0;
    actors[2].frame = 2;
    loopHooks.updateActor = [](quillon::system::Actor& a) { calls += "u" + std::to_string(a.frame); };
    loopHooks.updateGame = [] { calls += "G"; };
    loopHooks.drawActor = [](quillon::system::Actor& a) {
        GLint mode = 0;
        GLint depth = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        calls += "d" + std::to_string(a.frame) + (mode == GL_MODELVIEW ? "m" : "?") +
                 std::to_string(depth);
        glTranslated(5, 0, 0);  // popped again before the next actor
    };
    loopHooks.drawOverlay = [] { calls += "O"; };

    calls.clear();
    GameMain::update();
    GameMain::draw();
    EXPECT_EQ(calls, "u0u2Gd0m2d2m2O");
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
}

TEST_F(GameMainTest, PollEventsDrainsTheQueueAndEndsOnQuitOrAStopRequest) {
    SDL_Event resize{};
    resize.type = SDL_VIDEORESIZE;
    resize.resize.w = 800;
    resize.resize.h = 600;
    ASSERT_EQ(SDL_PushEvent(&resize), 0);
    EXPECT_TRUE(GameMain::pollEvents());
    EXPECT_EQ(quillon::screenWidth, 800);
    EXPECT_EQ(quillon::screenHeight, 600);
    EXPECT_EQ(SDL_GetVideoSurface()->w, 640);  // the video mode is not set again

    // Events after the quit are still handled: the queue is drained completely.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 123;
    motion.motion.y = 45;
    ASSERT_EQ(SDL_PushEvent(&quit), 0);
    ASSERT_EQ(SDL_PushEvent(&motion), 0);
    EXPECT_FALSE(GameMain::pollEvents());
    EXPECT_FALSE(quillon::running);
    EXPECT_EQ(util::Mouse::x, 123);
    SDL_Event left;
    EXPECT_EQ(SDL_PollEvent(&left), 0);

    quillon::running = true;
    EXPECT_TRUE(GameMain::pollEvents());
    GameMain::requestStop();  // what the termination signal does
    EXPECT_FALSE(GameMain::pollEvents());
}

// SDL picks the GL visual only when it makes the window: this needs a process without one (ctest
// runs each suite in a process of its own).
TEST(VideoMode, FallsBackToASmallerDepthBuffer) {
    if (SDL_GetVideoSurface() != nullptr) GTEST_SKIP() << "a window is already open";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The virtual display offers no 64-bit depth buffer: alone it fails, first in a list it is
    // passed over.
    EXPECT_EQ(quillon::openVideoMode(640, 480, {64}), nullptr);
    ASSERT_NE(quillon::openVideoMode(640, 480, {64, 24}), nullptr);
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    EXPECT_GE(bits, 24);
}

TEST(PreloadCharacters, AreThe192DistinctCharactersOfTheSceneSetUp) {
    const std::u16string_view chars = quillon::preloadCharacters;
    EXPECT_EQ(chars.size(), 192u);
    EXPECT_EQ(std::set<char16_t>(chars.begin(), chars.end()).size(), 192u);
    EXPECT_EQ(chars.front(), u'ア');
    EXPECT_EQ(chars[79], u'あ');
    EXPECT_EQ(chars[179], u'`');
    EXPECT_EQ(chars.back(), u'↓');
}

}  // namespace
