// One number for the whole game state: the replay check prints it, tests pin whole floors with it.
#pragma once

#include <cstdint>

#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

// FNV-1a over every field of units, corpses and attacks, the counters, stairs, flags, both
// generators' current outputs and the common variables 0 to 7 (padding never enters).
std::uint64_t hashState(const GameState& game);

}  // namespace quillon::sortie
