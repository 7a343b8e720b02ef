// Process-wide SDL set-up for tests: a real GL window on the (virtual) display, dummy audio, SDL_ttf.
#pragma once

#include <gtest/gtest.h>

namespace testsupport {

// Opens SDL video and a 640 x 480 OpenGL window once per process (later calls do nothing).
void openWindow();
// Starts SDL video on the display with no window yet, for a test that opens the game's window itself
// (which reads the desktop's size before the first window); throws when the display refuses.
void startVideo();
// Opens the mixer (SDL_AUDIODRIVER=dummy in the test environment) once per process.
void openAudio();
// Starts SDL_ttf once per process.
void openTtf();

// Reads the RGBA pixel at window pixel (x, y), origin bottom-left, from the back buffer.
struct Rgba { int r, g, b, a; };
Rgba readPixel(int x, int y);

// Base class for tests that draw: the window, audio and SDL_ttf are open for the whole suite.
class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
};

// Base class for tests of the game logic: audio (sounds play on the dummy driver), no window.
class AudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
};

}  // namespace testsupport
