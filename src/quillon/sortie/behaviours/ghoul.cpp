// The ghoul: slips out of the aim line and rushes the player as soon as the aim turns away.
#include "quillon/sortie/behaviours/ghoul.hpp"

#include "quillon/sortie/behaviours/aim.hpp"

namespace quillon::sortie {

void flank(UnitStep& step, double rushFactor) {
    using namespace aim;
    Vec2& vel = step.unit.vel;
    const Sight sight(step.game, step.unit);
    vel = scaled(vel, 0.95);
    if (cross(sight.side, sight.aim) > 0) {
        vel = scaled(vel, 0.95);
        push(vel, sight.toUnit, rushFactor);
        return;
    }
    // Aimed at its side (or no usable aim): circle away from the aim line, 112.5 degrees off straight
    // out from the player, so the unit still closes in a little.
    const double turn = cross(sight.aim, sight.toUnit) > 0 ? 5 * pi / 8 : 11 * pi / 8;
    push(vel, heading(sight.toUnitAngle + turn), 0.3 * easyFactor(step.game));
}

void updateGhoul(UnitStep& step) {
    flank(step, step.game.easyMode ? -0.3 : -0.6);
    if (step.hitAttack != -1) defeatUnit(step.game, step.unit, step.game.attacks[step.hitAttack], step.index, 300);
    contactStep(step.game, step.unit);
}

}  // namespace quillon::sortie
