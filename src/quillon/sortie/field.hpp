// The walled field units move in: world x in [-296, 296], y in [-224, 176]; the band above is the HUD's.
#pragma once

#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

// The live player's 16 x 16 body overlaps the 16 x 16 stairs: a click on the stairs then takes it down.
bool playerOnStairs(const GameState& game);

}  // namespace quillon::sortie

namespace quillon::sortie::field {

inline constexpr int left = -296;
inline constexpr int right = 296;
inline constexpr int bottom = -224;
inline constexpr int top = 176;

// Puts the unit back on the edge it crossed and reverses that velocity component (a bounce);
// true when anything was corrected.
bool keepInside(Unit& unit);

}  // namespace quillon::sortie::field
