// The nightgaunt, gathering a ring of eight circling forks and throwing homing ones, and the forks.
#include <cmath>

#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/behaviours/forkrings.hpp"
#include "quillon/sortie/behaviours/nightgaunt.hpp"
#include "quillon/sortie/behaviours/vecmath.hpp"
#include "quillon/system/variables.hpp"

namespace quillon::sortie {

namespace {

constexpr double degrees = pi / 180;

// The nightgaunt a circling fork follows, or null when it has none (any more).
const Unit* ringOwner(const GameState& game, const Unit& fork) {
    if (!(forkMode(fork) == ForkMode::circlingOwner && forkOwner(fork) != -1)) return nullptr;
    const double slot = forkOwner(fork);
    if (!(slot > -1 && slot < GameState::unitCount)) return nullptr;  // names no slot
    const Unit& owner = game.units[static_cast<int>(slot)];
    return owner.alive && owner.type == Unit::Type::nightgaunt ? &owner : nullptr;
}

// Ring places are 45 degrees apart and the ring turns 6 degrees per update of its owner's age.
// Reduced in whole degrees first, so a long-lived owner loses no precision.
double ringAngle(int ownerAge, double place) {
    double turn = std::fmod(ownerAge * 6.0 + place * 45, 360);
    if (turn > 180) turn -= 360;
    else if (turn <= -180) turn += 360;
    return turn * degrees;
}

void makeRingFork(GameState& game, const Unit& owner, int ownerIndex, Vec2 toPlayer) {
    const RingCount ring = countRing(game, ownerIndex);
    if (ring.count < 8) {
        int place = 0;
        for (int j = 0; j < 8; ++j) {
            if (ring.ring[j] == -1) {
                place = j;
                break;
            }
        }
        const int slot = spawnUnit(game, Unit::Type::fork, owner.pos.x, owner.pos.y);
        if (slot == -1) return;  // all unit slots taken: no fork, and none to count
        system::variables.common[CommonSlot::monstersLeft] += 1;
        Unit& fork = game.units[slot];
        forkMode(fork) = ForkMode::circlingOwner;
        forkOwner(fork) = ownerIndex;
        forkPlace(fork) = place;
        fork.vel = finiteOrZero(-3 * unitVector(toPlayer));  // starts off away from the player
        joinRing(game, slot);
    } else {
        // A full ring flies off at once, each fork with the velocity it has.
        for (const int slot : ring.ring) {
            if (slot == -1) continue;  // only when two forks share a place
            Unit& fork = game.units[slot];
            forkMode(fork) = ForkMode::flyingFree;
            forkOwner(fork) = 0;
            forkPlace(fork) = 0;
        }
    }
}

void throwHomingFork(GameState& game, const Unit& owner, Vec2 toPlayer) {
    const Vec2 from = owner.pos + finiteOrZero(16 * unitVector(toPlayer));
    const int slot = spawnUnit(game, Unit::Type::fork, from.x, from.y);
    if (slot == -1) return;  // all unit slots taken: no fork, and none to count
    system::variables.common[CommonSlot::monstersLeft] += 1;
    Unit& fork = game.units[slot];
    forkMode(fork) = ForkMode::homing;
    // Leaves at right angles to the line to the player and curves in.
    const double speed = game.easyMode ? 3 : 6;
    fork.vel = speed * direction(angleOf(toPlayer) + pi / 2);
}

}  // namespace

void updateNightgaunt(UnitStep& step) {
    GameState& game = step.game;
    Unit& unit = step.unit;
    const Vec2 toPlayer = game.units[0].pos - unit.pos;

    unit.vel *= 0.95;
    unit.vel += 0.05 * direction(angleOf(toPlayer));

    const int ringPeriod = game.easyMode ? 40 : 20;
    if (unit.age % ringPeriod == 1) makeRingFork(game, unit, step.index, toPlayer);

    const int throwPeriod = game.easyMode ? 240 : 120;
    if (unit.age % throwPeriod == 1) throwHomingFork(game, unit, toPlayer);

    // Its circling forks stay behind and, without an owner, fly on freely.
    if (step.hitAttack != -1) defeatUnit(game, unit, game.attacks[step.hitAttack], step.index, 2000);

    contactStep(game, unit);
}

void updateFork(UnitStep& step) {
    GameState& game = step.game;
    Unit& unit = step.unit;

    if (const Unit* owner = ringOwner(game, unit)) {
        const Vec2 target = owner->pos + 32 * direction(ringAngle(owner->age, forkPlace(unit)));
        unit.vel *= 0.95;
        unit.vel += finiteOrZero(0.7 * unitVector(target - unit.pos));
    } else if (forkMode(unit) == ForkMode::homing) {
        // Turns 5 degrees per update towards the player at constant speed. With the player
        // exactly ahead or behind (cross 0), or either vector of zero length (NaN), it turns +5.
        const Vec2 toPlayer = unitVector(game.units[0].pos - unit.pos);
        const double turn = cross(toPlayer, unitVector(unit.vel)) > 0 ? -5 : 5;
        unit.vel = rotated(unit.vel, turn * degrees);
    }
    // Free, or circling an owner that is gone: straight on, bouncing off the walls, never damped.

    if (step.hitAttack != -1) defeatUnit(game, unit, game.attacks[step.hitAttack], step.index, 100);

    contactStep(game, unit);
}

}  // namespace quillon::sortie
