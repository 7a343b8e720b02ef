// Who leads whom: the moonbeasts a leaderless takoshirataki can join and each moonbeast's followers.
#pragma once

#include <cstdint>

namespace quillon::sortie {

struct GameState;

// Book-keeping that spares the takoshirataki and the moonbeasts their scans over all 1000 unit slots
// (with 999 live units those scans would cost a million slot visits per update). Both tables give
// exactly what the plain scans in index order give; every entry is checked against the unit itself
// before it is used, so a stale entry costs a visit and never changes a result.
//
// All members start at zero, which is a valid empty state: a cleared GameState needs no set-up.
struct Formation {
    static constexpr int slots = 1000;

    // Slots holding a live moonbeast, ascending, as seen when slot `seenUpTo` acted in update
    // `seenFrame`. Within one update units act in ascending order and a unit turns into a moonbeast
    // only during its own turn, so the slots between the last look and the unit now acting are the
    // only ones that can have changed.
    bool seenValid = false;
    std::int32_t seenFrame = 0;
    std::int32_t seenUpTo = 0;
    std::int32_t moonbeastCount = 0;
    std::int16_t moonbeasts[slots] = {};

    // Followers filed by leader, each list ascending by slot. A takoshirataki is (re)filed whenever it
    // names its leader, the only way a unit comes to follow a moonbeast during play; the lists hold
    // slot + 1 so that 0 means none.
    std::int16_t firstFollower[slots] = {};  // per leader slot
    std::int16_t nextFollower[slots] = {};   // per follower slot
    std::int16_t filedUnder[slots] = {};     // per follower slot: leader slot + 1
};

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
