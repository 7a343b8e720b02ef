// A line of text the HUD shows in a slot of its own, such as the REPLAY mark or the end screen's
// new-best line: made when shown, given back when hidden.
#pragma once

#include <string_view>

#include "quillon/basepoint.hpp"

namespace quillon {

struct HudMark {
    int slot;
    double x, y;  // where its anchor stands, in the HUD's coordinates
    double size;  // the letters' height in pixels
    BasePoint anchor;
};

void showHudMark(const HudMark& mark, std::u16string_view text);
void hideHudMark(const HudMark& mark);

}  // namespace quillon
