// The game in a real window, frame by frame, the way the program's loop runs it, but with scripted
// input and without the pacer's sleep: for the allocation test and the frame benchmarks.
#pragma once

#include "support/scripted_input.hpp"

namespace testsupport {

// Once per process: start-up (GameMain::init: libraries, 640 x 480 window, audio), the game's hooks,
// the fonts with the kana preload, and the game reset.
void startGameWindow();

// The loop's frame with the scripted input up to the draw and its glFinish.
void updateAndDraw(ScriptedInput& input);

// The whole frame: updateAndDraw, then the buffer swap.
void runFrame(ScriptedInput& input);

}  // namespace testsupport
