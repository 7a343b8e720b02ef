// Which texels are soft, row by row, so that a region of hard texels can be drawn without blending.
#include "util/hardtexels.hpp"

#include <algorithm>
#include <cstddef>

#include "util/exception.hpp"

namespace util {

HardTexels::HardTexels(const std::uint8_t* rgba, int pitch, int width, int height)
    : width_(width), height_(height), wordsPerRow_((width + 63) / 64) {
    // Powers of two, as textures are stored: wrapping an index is then a mask.
    UTIL_ENFORCE(width > 0 && (width & (width - 1)) == 0);
    UTIL_ENFORCE(height > 0 && (height & (height - 1)) == 0);
    soft_.assign(static_cast<std::size_t>(wordsPerRow_) * height, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* const row = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t alpha = row[x * 4 + 3];
            if (alpha == 0 || alpha == 255) continue;
            soft_[static_cast<std::size_t>(y) * wordsPerRow_ + x / 64] |= std::uint64_t{1} << (x % 64);
            ++softCount_;
        }
    }
}

bool HardTexels::softInRow(int y, int x0, int x1) const {
    const std::uint64_t* const row = soft_.data() + static_cast<std::size_t>(y) * wordsPerRow_;
    for (int word = x0 / 64; word <= x1 / 64; ++word) {
        std::uint64_t bits = row[word];
        if (word == x0 / 64) bits &= ~std::uint64_t{0} << (x0 % 64);
        if (word == x1 / 64 && x1 % 64 != 63) bits &= (std::uint64_t{1} << (x1 % 64 + 1)) - 1;
        if (bits != 0) return true;
    }
    return false;
}

bool HardTexels::within(int x0, int y0, int x1, int y1) const {
    if (softCount_ == 0) return true;
    if (x1 < x0 || y1 < y0) return true;
    // A span as wide as the texture covers every column; a shorter one starts somewhere in it and may
    // run past the last column onto the first.
    const int columns = std::min(x1 - x0 + 1, width_);
    const int rows = std::min(y1 - y0 + 1, height_);
    const int left = x0 & (width_ - 1);
    const int right = left + columns - 1;
    for (int r = 0; r < rows; ++r) {
        const int y = (y0 + r) & (height_ - 1);
        if (softInRow(y, left, std::min(right, width_ - 1))) return false;
        if (right >= width_ && softInRow(y, 0, right - width_)) return false;
    }
    return true;
}

}  // namespace util
