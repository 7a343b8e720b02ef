// Marked-up text: measured and drawn in one walk over the string, in line units of the current font.
#pragma once

#include <string_view>

namespace quillon {

struct TextSize {
    double width;  // the widest line, in line units (ems)
    double lines;  // number of lines
};

// Lays out `text` from the current transformation's origin (the first baseline), lines going down
// one unit each. With draw false nothing is drawn and no GL state changes; fonts and pictures are
// still looked up. `frame` sets the typing budget: one more character per frame at 60 per second.
//
// Mark-up: \f[font] \i[picture] \s[chars per second] \c[rgb|rgba|rrggbb|rrggbbaa] \. (a quarter
// second pause) \> (typing off) \< (typing on) \n \r \o[offset] \v[common variable].
TextSize drawText(std::u16string_view text, int frame, bool draw);

}  // namespace quillon
