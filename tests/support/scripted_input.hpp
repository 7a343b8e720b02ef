// Scripted input for game tests, headless or in the window: the keys and mouse of each frame, handed
// to the frame loop's own input step, and the game stepped.
#pragma once

#include <cstdint>

#include "quillon/sortie/state.hpp"
#include "support/loop_frame.hpp"

namespace testsupport {

class ScriptedInput {
public:
    // Puts every key and button back to its start state and the mouse at the window's top-left corner.
    ScriptedInput();

    void holdKey(int symbol);     // SDLK_*; down from the next frame on
    void releaseKey(int symbol);
    void tapKey(int symbol);      // down in the next frame only
    void holdButton(int button);  // SDL button number (1 left, 3 right)
    void releaseButton(int button);
    void click(int button);       // pressed in the next frame (even if still down), up after it
    void pointAt(int x, int y);   // window pixels, origin top-left, y down
    // The window pixel that reads as world (x, y) at window scale 1 (rounded down like the game).
    void pointAtWorld(double x, double y);

    // One frame of the program's loop with this input (loopFrame), as far as end: the scripted mouse
    // events reach the mouse first (a test without a window has no event queue), then the loop's
    // events, the keyboard sampled from the scripted keys, and the rest of the frame.
    void nextFrame(FrameEnd end = FrameEnd::input);

    // nextFrame, then one game update, frames times.
    void run(quillon::sortie::GameState& game, int frames = 1);

private:
    std::uint8_t keys_[323] = {};
    bool buttons_[8] = {};
    bool tappedKeys_[323] = {};
    bool clickedButtons_[8] = {};
    int x_ = 0, y_ = 0;
    bool moved_ = false;
};

}  // namespace testsupport
