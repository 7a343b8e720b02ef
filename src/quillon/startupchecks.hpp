// Start-up failures in the player's language that name their cause and what to do (the display to
// open, SDL's own error), and a start without a sound device, which plays silent.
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

// The window could not be opened: the X display that did not answer, or the window itself, with
// SDL's error.
std::string videoFailure();

// The mixer with its Ogg decoder (raises when the decoder is missing) and the sound device: without
// a device, one line says the game plays silent, and what the sound system wrote while looking is
// dropped; the mixer then has nothing to play (the resources load no sound, audioOpen()).
void openSound();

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
    // What was held is dropped, and stderr given back; as when it ends without passOn().
    void drop();

private:
    void restore();

    int saved_ = -1;
    std::FILE* held_ = nullptr;
};

}  // namespace quillon
