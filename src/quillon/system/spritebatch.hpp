// The actor walk's sprite batcher: consecutive sheet-cell pictures drawn as one vertex array per texture.
#pragma once

#include "quillon/system/actor.hpp"

namespace quillon::system {

// Queues the corners of single-cell pictures (turned about z only, world or HUD space) in static
// storage and draws each run of one texture with a single call. The corners are transformed on the
// CPU with the float arithmetic GL itself would use (util::FixedMatrix), so the pixels are those of
// drawActor's translate, rotate, scale and quad; the queue is drawn with identity matrices.
//
// The walk calls take() for each visible actor and flush() before anything it draws another way, so
// slot order stays drawing order. Reads the current matrices when a walk's first sprite is queued:
// the walk must not change them between its actors.
class SpriteBatch {
public:
    // True when the actor is the batcher's to draw (queued, or nothing to draw: a cell outside the
    // sheet, an empty picture name); false leaves it to drawActor, after a flush.
    static bool take(const Actor& actor);
    // Draws what is queued. GL state afterwards: texturing off, colour opaque white, matrices as before.
    static void flush();
    // Flushes and forgets the matrices read for this walk.
    static void endWalk();
};

}  // namespace quillon::system
