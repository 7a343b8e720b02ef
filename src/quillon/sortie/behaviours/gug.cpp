// The gug: eight hit points, a lunge at the player every 40 updates, a heavy knock-back on contact.
#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/behaviours/vecmath.hpp"
#include "quillon/sortie/sound.hpp"

namespace quillon::sortie {

namespace {

double& gugHitPoints(Unit& gug) { return gug.param[0]; }

}  // namespace

void updateGug(UnitStep& step) {
    GameState& game = step.game;
    Unit& unit = step.unit;
    Unit& player = game.units[0];
    const Vec2 toPlayer = player.pos - unit.pos;

    double& hitPoints = gugHitPoints(unit);
    if (unit.age == 1) hitPoints = game.easyMode ? 4 : 8;

    unit.vel *= 0.5;
    // Against the damping of 0.5 per update this carries the gug about 60 pixels.
    if (unit.age % 40 == 0) unit.vel += 30 * direction(angleOf(toPlayer));

    if (step.hitAttack != -1) {
        Attack& attack = game.attacks[step.hitAttack];
        hitPoints -= 1;
        if (!(hitPoints <= 0)) {  // a NaN count never runs out
            playSound(u"metal08.wav");
            attack.alive = false;  // even an orbit attack stops on its hide
        } else {
            defeatUnit(game, unit, attack, step.index, 2000);
        }
    }

    // Its own contact: a wider touch box and a throw away from it; its velocity is not reversed.
    if (playerVulnerable(game) && overlaps(player.pos, 2, 2, unit.pos, 40, 40)) {
        playSound(u"hit00.wav");
        changeLife(game, 1);
        player.vel += finiteOrZero(40 * unitVector(toPlayer)) + 9 * unit.vel;
    }
}

}  // namespace quillon::sortie
