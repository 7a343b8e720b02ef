// Where the glyphs of one text go: straight to GL call by call, or into the quad batch.
#pragma once

#include <cstdint>

#include "util/fixedmatrix.hpp"
#include "util/quadbatch.hpp"

namespace util {

// Text drawing moves the pen with matrix calls and changes the colour between glyphs. Batched
// (QuadBatch::enabled when the pen is made) the pen keeps GL's model-view stack and colour on the
// CPU, changing them the way GL would, and queues each quad already transformed; otherwise every
// call goes to GL as it always did. Moves of the caller's matrix (nothing pushed) reach GL either way.
class TextPen {
public:
    // Batched: reads GL's matrices and current colour.
    TextPen();
    ~TextPen() = default;
    TextPen(const TextPen&) = delete;
    TextPen& operator=(const TextPen&) = delete;

    bool batched() const { return batched_; }
    void translate(double x, double y);
    void pushMatrix();
    void popMatrix();
    void colour(double r, double g, double b, double a);
    // A textured quad at the pen, corners in the current units.
    void quad(std::uint32_t texture, const QuadCorners& corners);
    // Batched: draws the queue and sets GL's colour to the pen's, as the calls would have left it.
    void finish();

    // Set by a test that checks where texts land: told every quad a pen draws, as its box in
    // normalised device coordinates (x left to right, y bottom to top, -1 to 1), with a number
    // that is the same for all the quads of one pen, that is of one text.
    static void (*quadPlaced)(int text, const float (&box)[4]);

private:
    static constexpr int maxDepth = 16;
    bool batched_;
    FixedMatrix projection_;
    FixedMatrix stack_[maxDepth];
    int depth_ = 0;
    float colour_[4] = {1, 1, 1, 1};
    int number_;
    static int pens_;
};

}  // namespace util
