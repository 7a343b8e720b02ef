// Drawing of one live actor: a sheet cell, a nine-cell window frame or a marked-up text.
#pragma once

#include "quillon/system/actor.hpp"

namespace quillon::system {

// Draws in world coordinates, or in the 640 x 480 HUD space for onHUD actors. The colour goes back
// to opaque white and the HUD matrices are restored on the way out, also when drawing throws.
void drawActor(const Actor& actor);

// The frame loop's way through the actor table, with the same picture as drawActor's. Batched (the
// game's way, util::QuadBatch::enabled): sprites and texts are queued, one draw per run of one
// texture, and anything else is drawn by drawActor after the queue. Not batched (kept to compare
// against, in benchmarks and tests): actor by actor, consecutive pictures only sharing the texturing
// state (left on, the last texture left bound).
void drawActorInWalk(const Actor& actor);
// Ends the walk: the queue drawn, texturing off again.
void endActorWalk();

}  // namespace quillon::system
