#include "quillon/cursor.hpp"

#include "quillon/window.hpp"
#include "util/mouse.hpp"

namespace quillon {

int Cursor::x = 0;
int Cursor::y = 0;

void Cursor::followMouse() {
    x = util::Mouse::x / windowScale;
    y = util::Mouse::y / windowScale;
}

void Cursor::place(const int atX, const int atY) {
    x = atX;
    y = atY;
    util::Mouse::x = x * windowScale;
    util::Mouse::y = y * windowScale;
}

}  // namespace quillon
