// The engine's per-frame update of one live actor: frame count, cell animation, mouse-over counting.
#pragma once

#include "quillon/system/actor.hpp"

namespace quillon::system {

void updateActor(Actor& actor);

}  // namespace quillon::system
