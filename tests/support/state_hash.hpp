// One number for the whole game state, to pin a replay in a single comparison.
#pragma once

#include "quillon/sortie/statehash.hpp"

namespace testsupport {

using quillon::sortie::hashState;

}  // namespace testsupport
