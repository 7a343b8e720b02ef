#include "quillon/sortie/field.hpp"

#include "quillon/sortie/behaviours/dispatch.hpp"

namespace quillon::sortie {

bool playerOnStairs(const GameState& game) {
    const Unit& player = game.units[0];
    return player.alive && overlaps(player.pos, 16, 16, game.stairs, 16, 16);
}

}  // namespace quillon::sortie

namespace quillon::sortie::field {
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

}  // namespace quillon::sortie::field
