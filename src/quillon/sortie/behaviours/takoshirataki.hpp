// A takoshirataki's params by name: its own wandering and wall, and the leader and release the
// formation reads.
#pragma once

#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

// Each accessor takes a Unit, giving its slot to write, or a const Unit, giving it to read.

// The direction it wanders in while it has no leader, in radians.
template <class U> auto& takoshiratakiHeading(U& unit) { return unit.param[0]; }

// The age up to which the heading holds; a new one is drawn in the update after.
template <class U> auto& takoshiratakiHeadingUntil(U& unit) { return unit.param[1]; }

// The slot of the moonbeast it follows, -1 for none. A stored slot number that names no live
// moonbeast is looked up afresh.
template <class U> auto& takoshiratakiLeader(U& unit) { return unit.param[2]; }

// How far to the side of the spot in front of its leader its place in the wall lies: -32 to 32 in
// steps of 16.
template <class U> auto& takoshiratakiWallOffset(U& unit) { return unit.param[3]; }

// 1 once its leader has sent it at the player, 0 while it holds the wall; anything else but 0 (NaN
// for one hatched from a blob) counts as sent, but only 1 keeps the leader from sending it again.
template <class U> auto& takoshiratakiReleased(U& unit) { return unit.param[4]; }

}  // namespace quillon::sortie
