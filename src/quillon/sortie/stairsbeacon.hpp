// The stairs beacon assist: the stairs pulse, and an arrow points to them where a monster or a corpse
// covers them (or they lie outside the screen).
#pragma once

#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

// Pulses the stairs and places the arrow while the assist is on and the floor has stairs; with it
// off, the stairs at their size and the arrow's slot free, so that the actors are the designed ones.
void stairsBeaconStep(const GameState& game);

}  // namespace quillon::sortie
