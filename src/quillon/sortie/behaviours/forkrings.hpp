// Ring counts of the nightgaunts from a per-owner index of circling forks, not a scan of every slot.
#pragma once

#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

struct RingCount {
    int count = 0;  // live circling forks of the owner
    int ring[8] = {-1, -1, -1, -1, -1, -1, -1, -1};  // slot of the fork at each place, -1 when free
};

// The same count and places as walking slots 0..999 in order, counting every live fork circling
// owner and putting it at ring[integer part of its place] (so the highest slot wins a place held
// twice).
RingCount countRing(GameState& game, int owner);

// Enters units[fork], just made circling with its owner's index, in that owner's list.
void joinRing(GameState& game, int fork);

}  // namespace quillon::sortie
