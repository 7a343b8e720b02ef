// The game's flags a recording carries: what a game began with besides its seed, so that it replays
// as it was played.
#pragma once

#include <cstdint>

namespace quillon::sortie {

struct GameState;

// Bits of the recording header's game word (format version 1 holds the first only).
namespace recordFlag {
inline constexpr std::uint16_t clearOnRecord = 1;  // a clear was on record at the reset
inline constexpr std::uint16_t arrivalGrace = 8;   // the arrival grace assist was in force
}  // namespace recordFlag

// The word for a game just reset.
std::uint16_t recordFlagsOf(const GameState& game);

}  // namespace quillon::sortie
