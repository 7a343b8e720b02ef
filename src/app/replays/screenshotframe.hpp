// --screenshot: the window's picture after a chosen frame of the first game, recorded or played.
#pragma once

#include <cstdint>
#include <string>

namespace app::replays {

// The window's picture after the given frame of the first game, recorded or played back, is written
// to path (saveScreenshot): the same frame of two runs can be compared.
void screenshotAt(std::uint32_t frame, const std::string& path);

// A game has begun, recorded or played back: only the first one is pictured.
void gameBegun();

// After the frame's draw step: the picture, when this is its frame (frames: those of the present
// game so far).
void screenshotAfterDraw(std::uint32_t frames);

}  // namespace app::replays
