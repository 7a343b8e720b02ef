// The arrival grace assist: the player takes no damage for 1.5 s after a lost life and for the first
// 1.5 s of play on a new floor. Both ride on the damage cooldown, so the player blinks while it lasts.
#pragma once

#include <cstdint>

#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

// The damage cooldown a lost life starts: 60 updates, 90 with the grace.
std::int32_t cooldownAfterHit(const GameState& game);

// With the grace in force, a floor just set up starts a cooldown that outlasts its frozen second by
// 1.5 s: before the monsters move none can touch the player, so that second alone would protect from
// nothing. Without it, nothing changes.
void startArrivalGrace(const GameState& game);

}  // namespace quillon::sortie
