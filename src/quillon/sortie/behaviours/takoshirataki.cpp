// The takoshirataki, which wanders alone or walls in front of a moonbeast, and the shirataki it leaves.
#include <cstdint>

#include "quillon/sortie/behaviours/aim.hpp"
#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/behaviours/formation.hpp"
#include "quillon/sortie/behaviours/ghoul.hpp"
#include "quillon/sortie/behaviours/takoshirataki.hpp"
#include "quillon/sortie/sound.hpp"
#include "quillon/system/variables.hpp"

namespace quillon::sortie {

namespace {

// A stored leader is kept while it lives, otherwise the nearest moonbeast takes its place. Returns the
// leader's slot or -1.
int findLeader(UnitStep& step) {
    double& stored = takoshiratakiLeader(step.unit);
    int leader = -1;
    if (stored >= 0) {
        const std::int32_t slot = integerPart(stored);
        if (slot < GameState::unitCount) {
            const Unit& candidate = step.game.units[slot];
            if (candidate.alive && candidate.type == Unit::Type::moonbeast) leader = slot;
        }
    }
    if (leader < 0) {
        leader = nearestMoonbeast(step.game, step.index);
        stored = leader;
    }
    fileFollower(step.game, step.index, leader);
    return leader;
}

void wander(UnitStep& step) {
    Unit& unit = step.unit;
    double& heading = takoshiratakiHeading(unit);
    double& headingUntil = takoshiratakiHeadingUntil(unit);
    if (headingUntil < unit.age || step.bounced) {
        heading = uniformReal(-pi, pi, step.game.rng);
        headingUntil = unit.age + uniformInt(30, 180, step.game.rng);
    }
    unit.vel *= 0.95;
    // A blob's takoshirataki has heading 0 from the start; NaN only if made by spawnUnit directly.
    unit.vel += finiteOrZero(0.1 * easyFactor(step.game) * direction(heading));
}

// Heads for its place in the wall: 32 pixels in front of the leader towards the player, shifted
// sideways by its wall offset.
void holdWall(UnitStep& step, const Unit& leader) {
    Unit& unit = step.unit;
    const Vec2 front = unitVector(step.game.units[0].pos - leader.pos);
    const double offset = takoshiratakiWallOffset(unit);
    const Vec2 goal = leader.pos + 32 * front + offset * direction(angleOf(front) + pi / 2);
    unit.vel *= 0.95;
    unit.vel += finiteOrZero(0.3 * easyFactor(step.game) * unitVector(goal - unit.pos));
}

}  // namespace

void updateTakoshirataki(UnitStep& step) {
    GameState& game = step.game;
    Unit& unit = step.unit;
    if (unit.age == 1) {
        takoshiratakiLeader(unit) = -1;
        takoshiratakiWallOffset(unit) = 16 * uniformInt(-2, 3, game.rng);
    }

    const int leader = findLeader(step);
    if (leader < 0) {
        wander(step);
    } else if (takoshiratakiReleased(unit) != 0) {  // NaN (born from a blob) counts as released
        flank(step, -0.6 * easyFactor(game));
    } else {
        holdWall(step, game.units[leader]);
    }

    if (step.hitAttack != -1) {
        Attack& attack = game.attacks[step.hitAttack];
        defeatUnit(game, unit, attack, step.index, 100);
        // The slot lives on as the pickup, carried along by the blow.
        unit.alive = true;
        unit.vel += attack.vel;
        unit.type = Unit::Type::shirataki;
    }
    contactStep(game, unit);
}

void updateShirataki(UnitStep& step) {
    Unit& unit = step.unit;
    const Unit& player = step.game.units[0];
    unit.vel *= 0.95;
    // Collected whether or not the player is protected.
    if (overlaps(player.pos, 16, 16, unit.pos, 16, 16)) {
        playSound(u"power21.wav");
        system::variables.common[CommonSlot::score] += 100;
        system::variables.common[CommonSlot::shiratakiCount] += 1;
        unit.alive = false;
    }
    // Once the floor is cleared the remaining pickups fly to the player.
    if (intVar(CommonSlot::monstersLeft) <= 0) unit.vel += finiteOrZero(unitVector(player.pos - unit.pos));
}

}  // namespace quillon::sortie
