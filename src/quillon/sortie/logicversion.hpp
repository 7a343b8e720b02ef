// The version of the game's logic, stamped on every recording.
#pragma once

#include <cstdint>

namespace quillon::sortie {

// Raised with every change that alters what a given input does to a game (a unit's speed, a
// count, a draw from a generator...): recordings made before it no longer replay and are refused.
// Raising it means regenerating the recordings in tests/replays (scripts/record-golden-replays.sh).
inline constexpr std::uint32_t logicVersion = 1;

}  // namespace quillon::sortie
