// The field: overlaps, the player on the stairs, and units kept inside the walls.
#include "quillon/sortie/field.hpp"

namespace quillon::sortie {

bool overlaps(Vec2 a, double widthA, double heightA, Vec2 b, double widthB, double heightB) {
    return b.x + widthB / 2 > a.x - widthA / 2 && a.x + widthA / 2 > b.x - widthB / 2 &&
           a.y + heightA / 2 > b.y - heightB / 2 && a.y - heightA / 2 < b.y + heightB / 2;
}

bool playerOnStairs(const GameState& game) {
    const Unit& player = game.units[0];
    return player.alive && overlaps(player.pos, 16, 16, game.stairs, 16, 16);
}

namespace field {
namespace {

// One axis: a position past either bound goes back onto it and its velocity turns round.
bool keepWithin(double& position, double& velocity, double low, double high) {
    if (position < low) {
        position = low;
    } else if (position > high) {
        position = high;
    } else {
        return false;
    }
    velocity = -velocity;
    return true;
}

}  // namespace

bool keepInside(Unit& unit) {
    const bool acrossX = keepWithin(unit.pos.x, unit.vel.x, left, right);
    const bool acrossY = keepWithin(unit.pos.y, unit.vel.y, bottom, top);
    return acrossX || acrossY;
}

}  // namespace field

}  // namespace quillon::sortie
