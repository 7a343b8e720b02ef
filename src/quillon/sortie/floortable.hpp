// How many monsters of each kind the floors 1 to 10 of a normal game hold.
#pragma once

#include <cstdint>

namespace quillon::sortie {

// Kinds 1 to 8 of Unit::Type in order: takoshirataki, ghoul, lengSpider, moonbeast, gug, shantak,
// nightgaunt, shoggoth. Row f - 1 is floor f.
inline constexpr int tableFloors = 10;
inline constexpr int placedKinds = 8;
inline constexpr std::int32_t floorTable[tableFloors][placedKinds] = {
    {16, 0, 0, 0, 0, 0, 0, 0},  // 16
    {17, 1, 0, 0, 0, 0, 0, 0},  // 18
    {18, 2, 0, 0, 0, 0, 0, 0},  // 20
    {18, 3, 1, 0, 0, 0, 0, 0},  // 22
    {17, 4, 2, 1, 0, 0, 0, 0},  // 24
    {15, 5, 3, 2, 1, 0, 0, 0},  // 26
    {12, 6, 4, 3, 2, 1, 0, 0},  // 28
    {10, 6, 5, 4, 3, 2, 0, 0},  // 30
    {10, 2, 6, 6, 4, 3, 1, 0},  // 32
    {10, 0, 5, 7, 5, 4, 2, 1},  // 34, with the boss
};

}  // namespace quillon::sortie
