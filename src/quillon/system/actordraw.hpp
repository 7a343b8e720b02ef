// Drawing of one live actor: a sheet cell, a nine-cell window frame or a marked-up text.
#pragma once

#include "quillon/system/actor.hpp"

namespace quillon::system {

// Draws in world coordinates, or in the 640 x 480 HUD space for onHUD actors. The colour goes back
// to opaque white and the HUD matrices are restored on the way out, also when drawing throws.
void drawActor(const Actor& actor);

// The frame loop's way through the actor table: draws like drawActor, but consecutive pictures
// share the texturing state (left on, the last texture left bound) instead of switching it off and
// on again for each sprite. The picture is the same as drawActor's.
void drawActorInWalk(const Actor& actor);
// Ends the walk: texturing off again.
void endActorWalk();

}  // namespace quillon::system
