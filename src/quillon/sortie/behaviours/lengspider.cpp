// The Leng spider: waits on the ground, hops at the player in high arcs, and jumps early when shot at.
#include "quillon/sortie/behaviours/aim.hpp"
#include "quillon/sortie/behaviours/dispatch.hpp"

namespace quillon::sortie {

namespace {

// Updates to stay down after the last landing.
double& spiderWait(Unit& spider) { return spider.param[0]; }
double& spiderLandedAt(Unit& spider) { return spider.param[1]; }

}  // namespace

void updateLengSpider(UnitStep& step) {
    GameState& game = step.game;
    Unit& unit = step.unit;
    double& wait = spiderWait(unit);
    double& landedAt = spiderLandedAt(unit);
    if (unit.age == 1) {
        wait = uniformInt(30, 60, game.rng);
        landedAt = 1;
    }

    if (unit.z != 0) {
        unit.vz -= game.easyMode ? 0.3 : 0.6;
    } else {
        unit.vel *= 0.8;
    }
    if (unit.z < 0) {
        unit.z = 0;
        unit.vz = 0;
        wait = uniformInt(30, 120, game.rng) + (game.easyMode ? 120 : 0);
        landedAt = unit.age;
    }

    const bool shotFired = intVar(CommonSlot::shotFired) != 0;
    const bool ready = unit.age - landedAt >= (game.easyMode ? 60 : 0);
    if (unit.z == 0 && (wait + landedAt < unit.age || (shotFired && ready))) {
        const Vec2 d = game.units[0].pos - unit.pos;
        unit.vz += length(d) / 20;  // the farther the player, the higher and longer the hop
        wait = 2147483647;          // no timed hop until the next landing
        const double speed = shotFired ? (game.easyMode ? 3 : 6) : (game.easyMode ? 2.5 : 5);
        steer(unit.vel, speed * unitVector(d));
        unit.vel.x += uniformReal(-0.5, 0.5, game.rng);
        unit.vel.y += uniformReal(-0.5, 0.5, game.rng);
        unit.vz += uniformReal(-0.5, 0.5, game.rng);
    }

    // Off the ground attacks pass through it untouched.
    if (step.hitAttack != -1 && unit.z == 0) {
        defeatUnit(game, unit, game.attacks[step.hitAttack], step.index, 800);
    }
    if (unit.z < 8) contactStep(game, unit);
}

}  // namespace quillon::sortie
