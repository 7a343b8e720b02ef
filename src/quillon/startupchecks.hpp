// Start-up failures that name their cause: the display to open, SDL's own error after the message
// of the failed step, and the way to play without a sound device.
#pragma once

#include <string>

namespace quillon {

// Before SDL starts: without DISPLAY and without a chosen video driver there is nothing to open,
// which is said in one line (SDL would otherwise fall back to a text-terminal driver that draws
// over the terminal and can't give OpenGL anyway). With DISPLAY and no chosen driver, X11 is
// chosen: the only driver with OpenGL, so a refused display fails instead of falling back.
void checkDisplay();

// message + ": " + SDL's error, and what the X display was when video is the cause.
std::string videoFailure(const std::string& message);
// message + ": " + the error given + the hint that SDL_AUDIODRIVER=dummy plays without sound.
std::string audioFailure(const std::string& message, const char* error);

}  // namespace quillon
