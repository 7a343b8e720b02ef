// Floors: emptying and filling a floor, the endless composition, the stairs and the start countdown.
#pragma once

#include <cstdint>

#include "quillon/sortie/floortable.hpp"
#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

// Monster counts of one floor by kind (index 0 = takoshirataki ... 7 = shoggoth).
struct FloorCounts {
    std::int64_t count[placedKinds] = {};
    std::int64_t total() const;
};

// The random composition of endless floor n (n > 10), drawn from generator; adds up to
// n + 10 (n mod 10 = 1: 50; n mod 10 = 0: n + n / 10 + 10).
FloorCounts composeEndlessFloor(std::int32_t n, Generator& generator);

// Clears monsters and attacks, places new stairs, goes one floor down and places its monsters
// (as many as the free slots hold), then starts the countdown.
void setUpFloor(GameState& game);

// Shows the stairs and takes them when the player stands on them and clicks them.
void stairsStep(GameState& game);

// The ready / go sign and the one-second dial of a floor's start.
void countdownStep(GameState& game);

}  // namespace quillon::sortie
