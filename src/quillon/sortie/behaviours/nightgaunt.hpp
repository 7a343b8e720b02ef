// A fork's params by name: what the nightgaunt writes into its forks and the ring index reads back.
#pragma once

#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

// The values of forkMode.
struct ForkMode {
    static constexpr double flyingFree = 0;
    static constexpr double circlingOwner = 1;
    static constexpr double homing = 2;
};

// Each accessor takes a Unit, giving its slot to write, or a const Unit, giving it to read.

// Whether the fork flies free, circles its owner or homes in; any other value (NaN) flies free too.
template <class U> auto& forkMode(U& fork) { return fork.param[0]; }

// The slot of the nightgaunt a circling fork follows.
template <class U> auto& forkOwner(U& fork) { return fork.param[1]; }

// A circling fork's place in its owner's ring, 0 to 7, each 45 degrees on from the one before.
template <class U> auto& forkPlace(U& fork) { return fork.param[2]; }

}  // namespace quillon::sortie
