// Plane vector arithmetic for the unit behaviours; unit vectors divide by the length unguarded.
#pragma once

#include <cmath>

#include "quillon/sortie/state.hpp"
#include "quillon/sortie/trigonometry.hpp"

namespace quillon::sortie {

inline constexpr double pi = 3.14159265358979323846;

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(double k, Vec2 v) { return {k * v.x, k * v.y}; }
inline Vec2& operator+=(Vec2& a, Vec2 b) { a.x += b.x; a.y += b.y; return a; }
inline Vec2& operator*=(Vec2& a, double k) { a.x *= k; a.y *= k; return a; }

inline double length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
// A zero-length vector gives NaN components; comparisons on them are false, which the aim tests rely on.
inline Vec2 unitVector(Vec2 v) {
    const double l = length(v);
    return {v.x / l, v.y / l};
}
inline double angleOf(Vec2 v) { return trig.atan2(v.y, v.x); }
inline Vec2 direction(double radians) { return {trig.cos(radians), trig.sin(radians)}; }
inline double cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline Vec2 rotated(Vec2 v, double radians) {
    const double c = trig.cos(radians), s = trig.sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// What a unit adds to a velocity or position when the direction came from a zero-length vector:
// nothing. A NaN position could never be hit nor leave the field, so its floor could never be cleared.
inline Vec2 finiteOrZero(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) ? v : Vec2{0, 0};
}

}  // namespace quillon::sortie
