// The ghoul: slips out of the aim line and rushes the player as soon as the aim turns away.
#include "quillon/sortie/behaviours/ghoul.hpp"

#include "quillon/sortie/behaviours/aim.hpp"

namespace quillon::sortie {

void flank(UnitStep& step, double rushFactor) {
    Vec2& vel = step.unit.vel;
    const Sight sight(step.game, step.unit);
    vel *= 0.95;
    if (cross(sight.side, sight.aim) > 0) {
        vel *= 0.95;
        vel += finiteOrZero(rushFactor * sight.toUnit);
        return;
    }
    // Aimed at its side (or no usable aim): circle away from the aim line, 112.5 degrees off straight
    // out from the player, so the unit still closes in a little.
    const double turn = cross(sight.aim, sight.toUnit) > 0 ? 5 * pi / 8 : 11 * pi / 8;
    vel += finiteOrZero(0.3 * easyFactor(step.game) * direction(sight.toUnitAngle + turn));
}

void updateGhoul(UnitStep& step) {
    flank(step, step.game.easyMode ? -0.3 : -0.6);
    if (step.hitAttack != -1) defeatUnit(step.game, step.unit, step.game.attacks[step.hitAttack], step.index, 300);
    contactStep(step.game, step.unit);
}

}  // namespace quillon::sortie
