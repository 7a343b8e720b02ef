// Who leads whom: the moonbeasts a leaderless takoshirataki can join and each moonbeast's followers.
#pragma once

#include <cstdint>

namespace quillon::sortie {

struct GameState;

// The integer part of a stored slot number; NaN and values beyond the 32-bit range give a value that
// names no slot.
std::int32_t integerPart(double value);

// The moonbeast nearest to unit `index` (strictly nearer than any lower slot, within 1 000 000), or -1.
int nearestMoonbeast(GameState& game, int index);

// Files takoshirataki `index` as a follower of `leader` (-1: of nobody).
void fileFollower(GameState& game, int index, int leader);

// Releases the lowest-slot live takoshirataki that names `leader` and is not yet released (its
// released flag exactly 1); returns its slot, or -1 when there is none.
int releaseFollower(GameState& game, int leader);

}  // namespace quillon::sortie
