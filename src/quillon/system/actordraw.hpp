// Drawing of one live actor: a sheet cell, a nine-cell window frame or a marked-up text.
#pragma once

#include "quillon/system/actor.hpp"

namespace quillon::system {

// Draws in world coordinates, or in the 640 x 480 HUD space for onHUD actors. The colour goes back
// to opaque white and the HUD matrices are restored on the way out, also when drawing throws.
void drawActor(const Actor& actor);

}  // namespace quillon::system
