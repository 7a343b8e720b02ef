// The stairs beacon assist: a pulse on the stairs and an arrow to them.
#include "quillon/sortie/stairsbeacon.hpp"

#include <algorithm>
#include <cmath>

#include "quillon/benris.hpp"
#include "quillon/sortie/assists.hpp"
#include "quillon/sortie/field.hpp"
#include "quillon/sortie/trigonometry.hpp"
#include "quillon/system/variables.hpp"

namespace quillon::sortie {

using system::Actor;
using system::variables;

namespace {

constexpr double stairsSize = 16;
constexpr double arrowSize = 24;
constexpr double pulsePeriod = 40;  // updates
constexpr double hudHeight = 32;    // the band of hearts and score at the screen's top

// A unit's or a corpse's 16 x 16 picture lies over the stairs (a gug's larger one counts as 16 too:
// it covers them all the more).
bool covers(const Unit& unit, Vec2 stairs) {
    return unit.alive && overlaps({unit.pos.x, unit.pos.y + unit.z + 8}, 16, 16, stairs, stairsSize, stairsSize);
}

bool covered(const GameState& game) {
    for (int i = 1; i < GameState::unitCount; ++i) {
        if (covers(game.units[i], game.stairs) || covers(game.corpses[i], game.stairs)) return true;
    }
    return false;
}

bool onScreen(Vec2 stairs) {
    const double half = stairsSize / 2;
    return std::abs(stairs.x) + half <= 320 && stairs.y - half >= -240 && stairs.y + half <= 240 - hudHeight;
}

Actor& createArrow() {
    Actor& arrow = createPicture(slot::stairsArrow, u"marks.png", true, BasePoint::center, arrowSize, arrowSize, 2, 2, 2,
                                 false);
    arrow.color = {1, 0.9, 0.3, 1};
    return arrow;
}

}  // namespace

void stairsBeaconStep(const GameState& game) {
    Actor& stairs = variables.actor[slot::stairs];
    // The title's stairs and the last floor's missing ones (far outside the field) get no beacon.
    const bool shown = assists.stairsBeacon && game.floor > 0 && std::abs(game.stairs.x) <= field::right;
    if (!shown) {
        stairs.scale.x = stairsSize;
        stairs.scale.y = stairsSize;
        variables.actor[slot::stairsArrow].died = true;
        return;
    }
    Actor& arrow = variables.actor[slot::stairsArrow].died ? createArrow() : variables.actor[slot::stairsArrow];
    const double pulse = 1 + 0.25 * (0.5 + 0.5 * trig.sin(2 * M_PI * game.frame / pulsePeriod));
    stairs.scale.x = stairsSize * pulse;
    stairs.scale.y = stairsSize * pulse;

    arrow.visible = covered(game) || !onScreen(game.stairs);
    if (!arrow.visible) return;
    // Just above the stairs, kept inside the screen; its tip turned towards them.
    const double margin = arrowSize / 2;
    const double x = std::clamp(game.stairs.x + 320, margin, 640 - margin);
    const double y = std::clamp(game.stairs.y + 240 + 8 + arrowSize, margin, 480 - hudHeight - margin);
    arrow.position.x = x;
    arrow.position.y = y;
    arrow.roll.z = trig.atan2(game.stairs.x + 320 - x, game.stairs.y + 240 - y) * 180 / M_PI;
}

}  // namespace quillon::sortie
