// The moonbeast: creeps towards the player and sends a follower each time it is shot at.
#include <cmath>

#include "quillon/sortie/behaviours/aim.hpp"
#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/behaviours/formation.hpp"

namespace quillon::sortie {

void updateMoonbeast(UnitStep& step) {
    GameState& game = step.game;
    Unit& unit = step.unit;
    unit.vel *= 0.95;
    // By angle rather than unit vector: on top of the player atan2 gives 0, never NaN.
    unit.vel += 0.13 * direction(angleOf(game.units[0].pos - unit.pos));

    // shotFired is seen one update after the click, so this answers the shot just fired.
    if (intVar(CommonSlot::shotFired) != 0) {
        const Sight sight(game, unit);
        if (cross(sight.side, sight.aim) < 0 && std::abs(cross(sight.toUnit, sight.aim)) < 0.5) {
            releaseFollower(game, step.index);
        }
    }

    if (step.hitAttack != -1) defeatUnit(game, unit, game.attacks[step.hitAttack], step.index, 500);
    contactStep(game, unit);
}

}  // namespace quillon::sortie
