// Anchor points turned into offsets within an actor's rectangle.
#include "quillon/basepoint.hpp"

namespace quillon {

Rect anchorRect(BasePoint anchor, double w, double h) {
    // Rect's order is left, right, top, bottom, so this is the leftBottom placement with y
    // upwards; anchors outside 1..9 keep it.
    Rect r{0, w, h, 0};
    switch (anchor) {
    case BasePoint::bottom: case BasePoint::center: case BasePoint::top:
        r.left -= w / 2;
        r.right -= w / 2;
        break;
    case BasePoint::rightBottom: case BasePoint::right: case BasePoint::rightTop:
        r.left -= w;
        r.right -= w;
        break;
    default:
        break;
    }
    // The two axes shift independently: center with w = 10 and h = 4 gives left -5, right 5,
    // bottom -2, top 2.
    switch (anchor) {
    case BasePoint::left: case BasePoint::center: case BasePoint::right:
        r.bottom -= h / 2;
        r.top -= h / 2;
        break;
    case BasePoint::leftTop: case BasePoint::top: case BasePoint::rightTop:
        r.bottom -= h;
        r.top -= h;
        break;
    default:
        break;
    }
    return r;
}

}  // namespace quillon
