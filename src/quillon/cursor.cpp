// The window's mouse position turned into a pixel of the logical picture.
#include "quillon/cursor.hpp"

#include "quillon/window.hpp"
#include "util/mouse.hpp"

namespace quillon {

int Cursor::x = 0;
int Cursor::y = 0;

void Cursor::followMouse() {
    const PictureArea picture = pictureArea();
    x = (util::Mouse::x - picture.left) / windowScale;
    y = (util::Mouse::y - picture.top) / windowScale;
}

void Cursor::place(const int atX, const int atY) {
    x = atX;
    y = atY;
    const PictureArea picture = pictureArea();
    util::Mouse::x = picture.left + x * windowScale;
    util::Mouse::y = picture.top + y * windowScale;
}

}  // namespace quillon
