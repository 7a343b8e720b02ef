// One number for the whole game state, to pin a replay in a single comparison.
#pragma once

#include <cstdint>

#include "quillon/sortie/state.hpp"

namespace testsupport {

// FNV-1a over every field of units, corpses and attacks, the counters, stairs, flags, both
// generators' current outputs and the common variables 0 to 7 (padding never enters).
std::uint64_t hashState(const quillon::sortie::GameState& game);

}  // namespace testsupport
