// One live actor's update: frame count, cell animation, mouse-over counts.
#include "quillon/system/actorupdate.hpp"

#include <algorithm>

#include "quillon/basepoint.hpp"
#include "quillon/window.hpp"
#include "quillon/textdraw.hpp"
#include "util/mouse.hpp"

namespace quillon::system {
namespace {

// A frames-per-cell below 1 counts as 1, and a ping-pong over fewer than two cells stays on cell 0,
// so a badly filled record never divides by zero.
void animate(Actor& a) {
    const int cells = a.twitch[0];
    if (cells <= 0) return;
    const int step = a.frame / std::max(a.twitch[1], 1);
    if (a.twitch[3] == 1) {
        const int period = 2 * cells - 2;
        if (period <= 0) {
            a.twitch[2] = 0;
            return;
        }
        const int m = step % period;
        a.twitch[2] = m < cells ? m : period - m;
    } else {
        a.twitch[2] = step % cells;
    }
}

// HUD actors count the frames the mouse has been over (> 0) or away (< 0).
void pick(Actor& a) {
    double width = 1, height = 1;
    if (a.type == Actor::Type::text) {
        const TextSize size = drawText(a.value, a.frame, false);
        width = size.width;
        height = size.lines;
    }
    Rect r = anchorRect(a.centerpoint, width * a.scale.x, height * a.scale.y);
    r.left += a.position.x;
    r.right += a.position.x;
    r.bottom += a.position.y;
    r.top += a.position.y;
    // Window pixels (origin top-left) to the 640 x 480 HUD space (origin bottom-left).
    const PictureArea picture = pictureArea();
    const double mx = static_cast<double>(util::Mouse::x - picture.left) / picture.width * 640;
    const double my = static_cast<double>(picture.top + picture.height - util::Mouse::y) / picture.height * 480;
    const bool over = r.left <= mx && mx < r.right && r.bottom <= my && my < r.top;
    if (over) {
        a.mousepicked = a.mousepicked > 0 ? a.mousepicked + 1 : 1;
    } else {
        a.mousepicked = a.mousepicked < 0 ? a.mousepicked - 1 : -1;
    }
}

}  // namespace

void updateActor(Actor& a) {
    a.frame += 1;
    animate(a);
    if (!a.onHUD) {
        a.mousepicked = 0;
        return;
    }
    pick(a);
}

}  // namespace quillon::system
