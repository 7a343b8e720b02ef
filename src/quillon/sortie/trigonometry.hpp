// The game's sin, cos, atan2 and hypot, chosen once per game by the logic version it plays.
#pragma once

#include <cstdint>

namespace quillon::sortie {

// Every angle and length of the game logic is computed through these. Logic version 1 took the C
// library's functions, whose last bit differs between C libraries and between glibc's FMA and
// non-FMA code; from version 2 on they are util's portable ones, the same bits on every build.
// Reached through pointers, so that choosing costs nothing per call beyond the call the C
// library's functions cost anyway.
struct Trigonometry {
    double (*sin)(double);
    double (*cos)(double);
    double (*atan2)(double y, double x);
    double (*hypot)(double x, double y);
};

// The functions of the logic version in play: the newest unless a recorded game of an older one plays.
extern Trigonometry trig;

// Chooses the functions of a version between oldestLogicVersion and logicVersion (logicversion.hpp);
// any other is a util::Exception.
void useLogicVersion(std::uint32_t version);
// The version whose functions are in play.
std::uint32_t logicVersionInPlay();

}  // namespace quillon::sortie
