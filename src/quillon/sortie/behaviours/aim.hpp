// Where the player aims as the aiming monsters read it, the easy-mode factor, and NaN-safe steering.
#pragma once

#include <cmath>

#include "quillon/sortie/behaviours/vecmath.hpp"
#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

inline double easyFactor(const GameState& game) { return game.easyMode ? 0.5 : 1.0; }

// The directions every aiming behaviour reads, from the player's point of view. It costs an arc
// tangent, a sine and a cosine, so behaviours make one only when a test will read it. With the mouse
// exactly on the player (or the unit exactly on it) these are NaN and every test below fails.
struct Sight {
    Vec2 toUnit;         // p^: player to unit, unit length
    double toUnitAngle;  // angleOf(p^)
    Vec2 aim;            // m^: player to cursor, unit length
    Vec2 side;           // p^ turned a quarter to the left

    Sight(const GameState& game, const Unit& unit)
        : toUnit(unitVector(unit.pos - game.units[0].pos)),
          toUnitAngle(angleOf(toUnit)),
          aim(unitVector(game.cursor - game.units[0].pos)),
          side(direction(toUnitAngle + pi / 2)) {}

    // The aim points into the unit's half-plane and lies within 30 degrees of it.
    bool aimedAt() const { return cross(aim, side) >= 0 && std::abs(cross(aim, toUnit)) < 0.5; }
    // The aim lies within 30 degrees of pointing straight away from the unit.
    bool behindTheBack() const { return cross(aim, side) < 0 && std::abs(cross(aim, toUnit)) < 0.5; }
};

inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A velocity replaced by one made from the unit vector of a zero-length vector (a unit exactly on
// the player or on its goal) would be NaN, and so would the position for good: keep the last finite
// velocity instead (zero if there was none). Additions use finiteOrZero for the same reason.
inline void steer(Vec2& vel, Vec2 wanted) {
    if (finite(wanted)) {
        vel = wanted;
    } else if (!finite(vel)) {
        vel = {0, 0};
    }
}

}  // namespace quillon::sortie
