// The actor walk's sprite batcher: sheet-cell pictures turned into quads of the shared quad batch.
#pragma once

#include "quillon/system/actor.hpp"

namespace quillon::system {

// A single-cell picture (turned about z only, world or HUD space) becomes one quad of util::QuadBatch,
// its corners transformed on the CPU with the float arithmetic GL itself would use, so the pixels are
// those of drawActor's translate, rotate, scale and quad. Consecutive sprites of one texture are then
// drawn with one call.
//
// Reads the current matrices when a walk's first sprite is queued: the walk must not change them
// between its actors.
class SpriteBatch {
public:
    // True when the actor is the batcher's (queued, or nothing to draw: a cell outside the sheet, no
    // picture name, a map actor); false leaves it to drawActor, after util::QuadBatch::flush().
    static bool take(const Actor& actor);
    // Draws what is queued and forgets the matrices read for this walk.
    static void endWalk();
};

}  // namespace quillon::system
