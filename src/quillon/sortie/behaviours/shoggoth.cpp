// The shoggoth, boss of floor 10, bursting into blobs when hit; the blobs hatch into other monsters.
#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/behaviours/vecmath.hpp"
#include "quillon/sortie/sound.hpp"
#include "quillon/system/variables.hpp"

namespace quillon::sortie {

namespace {

// What a blob turns into, drawn by index; never a shoggoth.
constexpr Unit::Type hatchKinds[7] = {
    Unit::Type::takoshirataki, Unit::Type::ghoul, Unit::Type::lengSpider, Unit::Type::moonbeast,
    Unit::Type::gug, Unit::Type::shantak, Unit::Type::nightgaunt,
};

double& shoggothHitPoints(Unit& shoggoth) { return shoggoth.param[0]; }
double& blobHatchAge(Unit& blob) { return blob.param[0]; }

}  // namespace

void updateShoggoth(UnitStep& step) {
    GameState& game = step.game;
    Unit& unit = step.unit;

    double& hitPoints = shoggothHitPoints(unit);
    if (unit.age == 1) hitPoints = 3;

    // No damping in the air: a jump lasts about 200 updates and peaks near 250 pixels up.
    if (unit.z != 0) unit.vz -= 0.05;
    else unit.vel *= 0.8;
    if (unit.z < 0) {
        unit.z = 0;
        unit.vz = 0;
    }

    // Only a hit on the ground counts; in the air the attack flies on.
    if (step.hitAttack != -1 && unit.z == 0) {
        hitPoints -= 1;
        playSound(u"water01_b.wav");

        const int blobs = game.easyMode ? 4 : 8;
        for (int i = 0; i < blobs; ++i) {
            const int blob = spawnUnit(game, Unit::Type::blob, unit.pos.x, unit.pos.y);
            // Only a placed blob is counted: with all slots taken the floor could otherwise
            // never reach zero and be cleared.
            if (blob == -1) continue;
            system::variables.common[CommonSlot::monstersLeft] += 1;
            game.units[blob].vel = 10 * direction(2 * pi * i / blobs);
        }

        unit.vel = 4 * direction(uniformReal(-pi, pi, game.rng));
        unit.vz = 5;

        Attack& attack = game.attacks[step.hitAttack];
        // The blobs are counted before defeatUnit looks for the floor's last monster, so the
        // shoggoth itself never leaves a lifeUp.
        if (!(hitPoints <= 0)) attack.alive = false;
        else defeatUnit(game, unit, attack, step.index, 100);
    }

    contactStep(game, unit);
}

void updateBlob(UnitStep& step) {
    GameState& game = step.game;
    Unit& unit = step.unit;

    if (unit.age == 1) blobHatchAge(unit) = uniformInt(40, 100, game.rng);

    unit.vel *= 0.9;

    // A shot blob does not die: it hatches at once.
    if (step.hitAttack != -1) {
        Attack& attack = game.attacks[step.hitAttack];
        unit.age += 200;
        attack.alive = false;
        unit.vel += attack.vel;
    }

    if (unit.age >= blobHatchAge(unit)) {
        // The new kind takes the params over: the hatch age cleared to 0 and the others as they are
        // (NaN from spawnUnit), so a takoshirataki hatched here starts with heading 0 and counts as
        // released. It starts over at age 1 in the next update.
        blobHatchAge(unit) = 0;
        unit.type = hatchKinds[uniformInt(0, 7, game.rng)];
        unit.age = 0;
        playSound(u"voice011.wav");
    }
    // No contact step: touching a blob does no harm.
}

}  // namespace quillon::sortie
