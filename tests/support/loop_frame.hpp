// One frame of the program's loop as GameMain::run steps it, with the keyboard read from a given key
// state instead of the device and without the swap and the pacer: every test that steps the loop
// steps it here, so that it runs the loop's own steps in the loop's own order.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace testsupport {

// How far a frame goes: the input step alone, then the update, then the draw.
enum class FrameEnd { input, update, draw };

// GameMain::pollEvents, the keyboard sampled from keys (Keyboard::keyCount entries, non-zero down),
// Mouse::advanceFrame, GameMain::completeInput (F5, the controls hook, the frameInput hook); then, as
// far as end, GameMain::update, and GameMain::draw with the afterDraw hook and glFinish. Returns what
// pollEvents returned: false when the loop would end.
bool loopFrame(const std::uint8_t* keys, FrameEnd end);

// The same with the given SDLK_* keys down and every other key up.
bool loopFrame(std::initializer_list<int> down, FrameEnd end);

}  // namespace testsupport
