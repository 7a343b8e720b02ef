// A recording run through the game logic alone, as fast as it goes: no window, no audio device.
#pragma once

#include <cstdint>
#include <string>

#include "quillon/replay/replayfile.hpp"

#include "app/names.hpp"

namespace app::replays {

struct VerifyResult {
    std::uint32_t frames = 0;
    std::int32_t floor = 0;
    std::int32_t score = 0;
    std::uint64_t stateHash = 0;
};

// Plays every whole frame of a recording of this game logic (checkLogicVersion first) on the one
// game state, from a reset, and reads the result.
VerifyResult verifyRecording(const replay::Recording& recording);

// "frames 5021 floor 3 score 1840 state 0123456789abcdef": the line --verify prints.
std::string describe(const VerifyResult& result);

}  // namespace app::replays
