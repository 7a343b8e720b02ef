// Textured quads queued in clip coordinates and drawn with one call per run of one texture.
#pragma once

#include <cstdint>

#include "util/fixedmatrix.hpp"

namespace util {

// One quad: its four corners in the order the immediate-mode calls would send them, with their
// texture coordinates. GL's own rounding decides the picture, so the corners go to float only in
// `transform` and the texture coordinates exactly where glTexCoord2d would take them.
struct QuadCorners {
    double x[4], y[4];
    double s[4], t[4];
};

// The queue lives in static storage: nothing is allocated while drawing. Whoever draws to GL in any
// other way first calls flush(), so that the queue's order stays the drawing order.
class QuadBatch {
public:
    // True (from the start): sprites and texts are queued here, which is how the game draws. False:
    // they are drawn call by call as before, kept to compare against in benchmarks and tests.
    // Switch only where nothing is queued.
    static bool enabled;

    // Queues a quad; `transform` is projection times model-view. A quad that `covers` (its texels
    // fully opaque or fully transparent, its colour opaque) is drawn without blending, and one in
    // white takes its texels as they are instead of multiplied by the colour: the same pixels, less
    // work for the renderer. A full queue, or a change of texture or of either of these, draws what
    // came before.
    static void add(std::uint32_t texture, const FixedMatrix& transform, const QuadCorners& quad,
                    const float colour[4], bool covers = false);
    // Draws the queue with identity matrices and the alpha test as it is, the blending too unless the
    // run covers. Afterwards texturing is off, the colour is opaque white, and the matrices, the
    // blending and the texture mode are as before.
    static void flush();
    static bool empty();
};

}  // namespace util
