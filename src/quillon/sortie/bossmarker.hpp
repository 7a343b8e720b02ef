// The boss marker assist: the boss (the shoggoth) drawn with a ring and its hit points as pips above
// it, and a "BOSS" banner as its floor starts.
#pragma once

#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

// The ring, the pips and the banner, hidden.
void createBossMarker();

// Follows the first live shoggoth while the assist is on; everything hidden with it off.
void bossMarkerStep(const GameState& game);

}  // namespace quillon::sortie
