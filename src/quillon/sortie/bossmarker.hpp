// The boss marker assist: the boss (the shoggoth) drawn with a ring and its hit points as pips above
// it, and a "BOSS" banner as its floor starts.
#pragma once

#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

// Follows the first live shoggoth while the assist is on; with it off, the marks' slots free, so that
// the actors are the designed ones.
void bossMarkerStep(const GameState& game);

}  // namespace quillon::sortie
