// The ghoul's flanking move, which released takoshirataki share.
#pragma once

#include "quillon/sortie/behaviours/dispatch.hpp"

namespace quillon::sortie {

// Sidesteps out of the aim line while the player aims at the unit's side; otherwise rushes in, pushed
// by rushFactor (negative: towards the player) along the player-to-unit direction, braking twice.
void flank(UnitStep& step, double rushFactor);

}  // namespace quillon::sortie
