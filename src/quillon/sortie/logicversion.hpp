// The version of the game's logic, stamped on every recording.
#pragma once

#include <cstdint>

namespace quillon::sortie {

// Raised with every change that alters what a given input does to a game (a unit's speed, a
// count, a draw from a generator...): recordings made before it no longer replay and are refused.
// Raising it means regenerating the recordings in tests/replays (scripts/record-golden-replays.sh).
// Version 2 computes its angles and lengths with the portable trigonometry (trigonometry.hpp).
inline constexpr std::uint32_t logicVersion = 2;
// The oldest version this program still plays, with that version's trigonometry: version 1 differs
// from 2 in nothing else, so the players' recorded runs stay watchable on the build that made them.
inline constexpr std::uint32_t oldestLogicVersion = 1;

}  // namespace quillon::sortie
