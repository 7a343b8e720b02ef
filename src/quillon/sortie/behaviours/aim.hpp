// Direction arithmetic of the monster behaviours: unit vectors, angles, cross products, safe steering.
#pragma once

#include <cmath>

#include "quillon/sortie/state.hpp"

namespace quillon::sortie::aim {

inline constexpr double pi = 3.14159265358979323846;

inline Vec2 difference(Vec2 from, Vec2 to) { return {to.x - from.x, to.y - from.y}; }
inline double length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
// A zero-length vector gives NaN components on purpose: every comparison made with them fails, which
// is how "the mouse exactly on the player" ends up aiming at nobody.
inline Vec2 unitVector(Vec2 v) {
    const double l = length(v);
    return {v.x / l, v.y / l};
}
inline double cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline double angle(Vec2 v) { return std::atan2(v.y, v.x); }
inline Vec2 heading(double radians) { return {std::cos(radians), std::sin(radians)}; }
inline Vec2 scaled(Vec2 v, double k) { return {v.x * k, v.y * k}; }
inline double easyFactor(const GameState& game) { return game.easyMode ? 0.5 : 1.0; }

// The directions every aiming behaviour reads, from the player's point of view. It costs an arc
// tangent, a sine and a cosine, so behaviours make one only when a test will read it.
struct Sight {
    Vec2 toUnit;         // p^: player to unit, unit length
    double toUnitAngle;  // angle(p^)
    Vec2 aim;            // m^: player to cursor, unit length
    Vec2 side;           // p^ turned a quarter to the left

    Sight(const GameState& game, const Unit& unit)
        : toUnit(unitVector(difference(game.units[0].pos, unit.pos))),
          toUnitAngle(angle(toUnit)),
          aim(unitVector(difference(game.units[0].pos, game.cursor))),
          side(heading(toUnitAngle + pi / 2)) {}

    // The aim points into the unit's half-plane and lies within 30 degrees of it.
    bool aimedAt() const { return cross(aim, side) >= 0 && std::abs(cross(aim, toUnit)) < 0.5; }
    // The aim lies within 30 degrees of pointing straight away from the unit.
    bool behindTheBack() const { return cross(aim, side) < 0 && std::abs(cross(aim, toUnit)) < 0.5; }
};

// Velocity changes that would go through the unit vector of a zero-length vector (a unit exactly on
// the player or on its goal) would leave NaN in the velocity and then in the position for good: such
// a unit could never be hit, and its floor never cleared. These keep the last finite velocity instead
// (zero if there was none).
inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline void steer(Vec2& vel, Vec2 wanted) {
    if (finite(wanted)) {
        vel = wanted;
    } else if (!finite(vel)) {
        vel = {0, 0};
    }
}
inline void push(Vec2& vel, Vec2 direction, double k) {
    steer(vel, {vel.x + direction.x * k, vel.y + direction.y * k});
}

}  // namespace quillon::sortie::aim
