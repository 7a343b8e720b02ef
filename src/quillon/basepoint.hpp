// The nine anchor points of an actor's rectangle, numbered like a numeric keypad.
#pragma once

#include <cstdint>

namespace quillon {

// Any value outside 1..9 behaves as leftBottom wherever the anchor is read.
enum class BasePoint : std::int32_t {
    leftBottom = 1, bottom = 2, rightBottom = 3,
    left = 4, center = 5, right = 6,
    leftTop = 7, top = 8, rightTop = 9,
};

}  // namespace quillon

namespace quillon {

struct Rect {
    double left, right, top, bottom;
};

// The w x h rectangle placed so that the origin is the point `anchor` names.
Rect anchorRect(BasePoint anchor, double w, double h);

}  // namespace quillon
