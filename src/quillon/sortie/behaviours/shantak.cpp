// The shantak: sits until it must dodge or stands behind the player, then flies and homes in.
#include <cmath>

#include "quillon/sortie/behaviours/aim.hpp"
#include "quillon/sortie/behaviours/dispatch.hpp"

namespace quillon::sortie {

namespace {

constexpr double fiveDegrees = 5 * pi / 180;

// Updates spent on the ground since the last take-off.
double& shantakGrounded(Unit& shantak) { return shantak.param[0]; }

// Keeps the speed, points the velocity at the player.
void faceTarget(Vec2& vel, Vec2 toPlayer) { steer(vel, length(vel) * toPlayer); }

void takeOffIfDisturbed(UnitStep& step, Vec2 d, bool shotFired) {
    Unit& unit = step.unit;
    const double easy = easyFactor(step.game);
    double& grounded = shantakGrounded(unit);
    if (!shotFired && !(grounded > 120)) return;
    const Sight sight(step.game, unit);
    if (shotFired && sight.aimedAt()) {
        unit.vel += 3 * easy * direction(angleOf(d) + pi / 2);
        unit.vz = 4;
        grounded = 0;
    } else if (grounded > 120 && sight.behindTheBack()) {
        unit.vel += finiteOrZero(4 * easy * unitVector(d));
        unit.vz = 1;
        grounded = 0;
    }
}

void fly(UnitStep& step, Vec2 d, bool shotFired) {
    Unit& unit = step.unit;
    const double easy = easyFactor(step.game);
    const Vec2 toPlayer = unitVector(d);

    unit.vel *= 0.995;
    const double speed = length(unit.vel);
    if (speed > 8) unit.vel *= 8 / speed;

    if (shotFired && Sight(step.game, unit).aimedAt()) unit.vel = 10 * easy * direction(angleOf(d) + pi / 2);

    if (unit.age % 10 == 0) {
        // Lift and sink around the band of 30 to 40 in height, then a push at the player.
        if (unit.vz > 0) {
            unit.vz -= 0.05;
        } else if (unit.z >= 30) {
            if (unit.z < 40) {
                unit.vz += 0.5;
                faceTarget(unit.vel, toPlayer);
            } else {
                unit.vz -= 1;
            }
        }
        unit.vel += finiteOrZero(3 * easy * toPlayer);
    } else if (unit.z < 80) {
        const double k = cross(unitVector(unit.vel), toPlayer);
        if (std::abs(k) < 0.1) {
            faceTarget(unit.vel, toPlayer);
        } else {
            unit.vel = rotated(unit.vel, k > 0 ? fiveDegrees : -fiveDegrees);
        }
    }
}

}  // namespace

void updateShantak(UnitStep& step) {
    GameState& game = step.game;
    Unit& unit = step.unit;
    const Vec2 d = game.units[0].pos - unit.pos;
    const bool shotFired = intVar(CommonSlot::shotFired) == 1;

    unit.vz -= 0.05;
    if (unit.z <= 0) {
        shantakGrounded(unit) += 1;
        unit.vel *= 0.95;
        unit.z = 0;
        unit.vz = 0;
        takeOffIfDisturbed(step, d, shotFired);
    } else {  // in the air, NaN height included
        fly(step, d, shotFired);
    }

    // A take-off this frame still leaves z at 0, so the shot that provoked it can hit.
    if (step.hitAttack != -1 && unit.z == 0) {
        defeatUnit(game, unit, game.attacks[step.hitAttack], step.index, 1000);
    }
    if (unit.z < 8) contactStep(game, unit);
}

}  // namespace quillon::sortie
