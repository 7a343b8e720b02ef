// Start-up failures that name their cause: the display to open, SDL's own error after the message
// of the failed step, and the way to play without a sound device.
#pragma once

#include <cstdio>
#include <string>

namespace quillon {

// Before anything opens: the resource folder (resourceFolder()) is there and can be read, or one
// line says so, with its absolute path and how the game finds it.
void checkResourceFolder();

// Before SDL starts: without DISPLAY and without a chosen video driver there is nothing to open,
// which is said in one line (SDL would otherwise fall back to a text-terminal driver that draws
// over the terminal and can't give OpenGL anyway). With DISPLAY and no chosen driver, X11 is
// chosen: the only driver with OpenGL, so a refused display fails instead of falling back.
void checkDisplay();

// message + ": " + SDL's error, and what the X display was when video is the cause.
std::string videoFailure(const char* message);
// message + ": " + the error given + the hint that SDL_AUDIODRIVER=dummy plays without sound.
std::string audioFailure(const std::string& message, const char* error);

// Holds back what the libraries write to stderr while it lives: probing for a display or a sound
// device that isn't there makes X and ALSA write lines of their own before SDL gives up. On success
// passOn() writes them out after all; when start-up fails they are dropped, and the one line that
// names the cause stands alone.
class HeldStderr {
public:
    HeldStderr();
    ~HeldStderr();
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;

    void passOn();

private:
    void restore();

    int saved_ = -1;
    std::FILE* held_ = nullptr;
};

}  // namespace quillon
