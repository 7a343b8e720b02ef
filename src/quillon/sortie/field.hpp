// The walled field units move in (world x in [-296, 296], y in [-224, 176]; the band above is the HUD's)
// and what overlaps what on it.
#pragma once

#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

// Strict overlap of two centre-based boxes; touching edges and NaN never overlap.
bool overlaps(Vec2 a, double widthA, double heightA, Vec2 b, double widthB, double heightB);

// The live player's 16 x 16 body overlaps the 16 x 16 stairs: a click on the stairs then takes it down.
bool playerOnStairs(const GameState& game);

namespace field {

inline constexpr int left = -296;
inline constexpr int right = 296;
inline constexpr int bottom = -224;
inline constexpr int top = 176;

// Puts the unit back on the edge it crossed and reverses that velocity component (a bounce);
// true when anything was corrected.
bool keepInside(Unit& unit);

}  // namespace field

}  // namespace quillon::sortie
