// The life-up pickup left where the last monster of a floor fell.
#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/system/variables.hpp"

namespace quillon::sortie {

// Collected by touch while the player can be hurt; worth 500 points even in easy mode.
void updateLifeUp(UnitStep& step) {
    GameState& game = step.game;
    if (!playerVulnerable(game) || !overlaps(game.units[0].pos, 16, 16, step.unit.pos, 2, 2)) return;
    system::variables.common[CommonSlot::score] += 500;
    changeLife(game, -1);
    step.unit.alive = false;
}

}  // namespace quillon::sortie
