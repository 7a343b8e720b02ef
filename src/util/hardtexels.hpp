// Which texels of a texture are hard: fully opaque or fully transparent, nothing in between.
#pragma once

#include <cstdint>
#include <vector>

namespace util {

// Sampled nearest, a pixel takes exactly one texel. Where every texel a quad can reach is hard, the
// alpha test drops the transparent ones and each other pixel is covered outright, so the quad draws
// the same pixels without blending, which costs the software renderer a read of each pixel less.
class HardTexels {
public:
    // From width x height RGBA texels, `pitch` bytes from one row to the next; both sides are
    // powers of two.
    HardTexels(const std::uint8_t* rgba, int pitch, int width, int height);

    // True when every texel of columns x0..x1 and rows y0..y1 (inclusive) is hard. Indices wrap
    // around the texture, as repeat-wrapped sampling does: -1 is the last column or row.
    bool within(int x0, int y0, int x1, int y1) const;
    bool everywhere() const { return softCount_ == 0; }

private:
    int width_, height_;
    int wordsPerRow_;
    std::vector<std::uint64_t> soft_;  // one bit per texel, set where alpha is neither 0 nor 255
    int softCount_ = 0;

    // Any soft texel in row y from column x0 to x1, 0 <= x0 <= x1 < width.
    bool softInRow(int y, int x0, int x1) const;
};

}  // namespace util
