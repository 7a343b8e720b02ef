// HUD marks: a text actor in the mark's slot, placed and sized.
#include "quillon/hudmark.hpp"

#include "quillon/benris.hpp"
#include "quillon/system/variables.hpp"

namespace quillon {

void showHudMark(const HudMark& mark, const std::u16string_view text) {
    system::Actor& actor = createText(mark.slot, text);
    actor.scale.x = mark.size;
    actor.scale.y = mark.size;
    actor.centerpoint = mark.anchor;
    actor.position.x = mark.x;
    actor.position.y = mark.y;
}

void hideHudMark(const HudMark& mark) { system::variables.actor[mark.slot].died = true; }

}  // namespace quillon
