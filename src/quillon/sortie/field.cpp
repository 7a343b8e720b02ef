#include "quillon/sortie/field.hpp"

namespace quillon::sortie::field {

bool keepInside(Unit& unit) {
    bool bounced = false;
    if (unit.pos.x < left) {
        unit.pos.x = left;
        unit.vel.x = -unit.vel.x;
        bounced = true;
    } else if (unit.pos.x > right) {
        unit.pos.x = right;
        unit.vel.x = -unit.vel.x;
        bounced = true;
    }
    if (unit.pos.y < bottom) {
        unit.pos.y = bottom;
        unit.vel.y = -unit.vel.y;
        bounced = true;
    } else if (unit.pos.y > top) {
        unit.pos.y = top;
        unit.vel.y = -unit.vel.y;
        bounced = true;
    }
    return bounced;
}

}  // namespace quillon::sortie::field
