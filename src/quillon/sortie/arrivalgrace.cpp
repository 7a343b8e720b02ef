// The arrival grace assist, counted by the damage cooldown.
#include "quillon/sortie/arrivalgrace.hpp"

#include "quillon/system/variables.hpp"

namespace quillon::sortie {

namespace {

constexpr std::int32_t graceFrames = 90;
constexpr std::int32_t frozenFrames = 60;  // a new floor's monsters wait a second (floorFrozen)

}  // namespace

std::int32_t cooldownAfterHit(const GameState& game) { return game.arrivalGrace ? graceFrames : 60; }

void startArrivalGrace(const GameState& game) {
    if (game.arrivalGrace) system::variables.common[CommonSlot::damageCooldown] = frozenFrames + graceFrames;
}

}  // namespace quillon::sortie
