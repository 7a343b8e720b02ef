/*
 * Brings up SDL video, audio and fonts for test suites and reads back drawn pixels. The open
 * functions check SDL's own state before acting, so several suites in one process share one window
 * and one mixer. They report failure by throwing, which the suite set-ups turn into the end of the
 * process.
 */
#include "support/sdl_fixture.hpp"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "support/busy_display.hpp"

namespace testsupport {

// The last setenv argument, 0, keeps a driver already chosen in the environment.
void startVideo() {
    // Only X11, tried again when refused, rather than let SDL fall back to a text-terminal driver.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    if (!retryOnBusyDisplay([] { return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER) == 0; }))
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

void openWindow() {
    if (SDL_GetVideoSurface() != nullptr) return;
    startVideo();
    // Attributes take effect only when the video mode is set, so they must come before it.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    if (SDL_SetVideoMode(640, 480, 32, SDL_OPENGL) == nullptr)
        throw std::runtime_error(std::string("SDL_SetVideoMode: ") + SDL_GetError());
    glViewport(0, 0, 640, 480);
}

void openAudio() {
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("SDL audio: ") + SDL_GetError());
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) != 0)
        throw std::runtime_error(std::string("Mix_OpenAudio: ") + Mix_GetError());
}

void openTtf() {
    if (TTF_WasInit() == 0) TTF_Init();
}

namespace {

// A test that cannot get its window or audio device must fail, not be reported as skipped.
template <class SetUp>
void orDie(SetUp setUp) {
    try {
        setUp();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "test set-up failed: %s\n", e.what());
        // Ends the whole process at once with status 1, running no later suites, exit handlers or
        // static destructors.
        std::_Exit(1);
    }
}

}  // namespace

void GlTest::SetUpTestSuite() {
    orDie([] {
        openWindow();
        openAudio();
        openTtf();
    });
}

void AudioTest::SetUpTestSuite() {
    orDie(openAudio);
}

Rgba readPixel(int x, int y) {
    unsigned char p[4] = {0, 0, 0, 0};
    // Reads what has been drawn but not yet shown, so call it before the buffers are swapped.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace testsupport
