// The steps every unit takes each update around its kind's behaviour, and the actions behaviours share.
#include "quillon/sortie/behaviours/dispatch.hpp"

#include <algorithm>
#include <cmath>

#include "quillon/sortie/arrivalgrace.hpp"
#include "quillon/sortie/field.hpp"
#include "quillon/sortie/sound.hpp"
#include "quillon/sortie/trigonometry.hpp"
#include "quillon/system/variables.hpp"

namespace quillon::sortie {

using system::variables;

namespace {

// The scan stops at the first match, so a unit reacts to one attack per update even when several
// overlap it. The attack itself is left as it is; defeatUnit decides whether it is used up.
int findHitAttack(const GameState& game, const Unit& unit) {
    for (int i = 0; i < GameState::attackCount; ++i) {
        const Attack& attack = game.attacks[i];
        if (attack.alive && overlaps(attack.pos, 32, 32, unit.pos, 16, 16)) return i;
    }
    return -1;
}

// With the player gone the monsters hop towards where it fell instead of acting.
void hopTowardsPlayer(GameState& game, Unit& unit) {
    // A new hop starts only from exactly 0, the value the landing below restores. The speed is
    // drawn before the lift, and both come from game.rng, so swapping the draws would change every
    // later random result.
    if (unit.z == 0) {
        const Vec2 target = game.units[0].pos;
        const double angle = trig.atan2(target.y - unit.pos.y, target.x - unit.pos.x);
        const double speed = uniformReal(1, 3, game.rng);
        unit.vel.x += trig.cos(angle) * speed;
        unit.vel.y += trig.sin(angle) * speed;
        unit.vz = uniformInt(6, 10, game.rng);
    } else {
        // Gravity: a hop that starts at 6 has lost all its lift after 12 airborne updates.
        unit.vz -= 0.5;
    }
    if (unit.z < 0) {
        unit.z = 0;
        unit.vz = 0;
    }
}

void runBehaviour(UnitStep& step) {
    switch (step.unit.type) {
        case Unit::Type::takoshirataki: updateTakoshirataki(step); break;
        case Unit::Type::ghoul: updateGhoul(step); break;
        case Unit::Type::lengSpider: updateLengSpider(step); break;
        case Unit::Type::moonbeast: updateMoonbeast(step); break;
        case Unit::Type::gug: updateGug(step); break;
        case Unit::Type::shantak: updateShantak(step); break;
        case Unit::Type::nightgaunt: updateNightgaunt(step); break;
        case Unit::Type::shoggoth: updateShoggoth(step); break;
        case Unit::Type::blob: updateBlob(step); break;
        case Unit::Type::fork: updateFork(step); break;
        case Unit::Type::shirataki: updateShirataki(step); break;
        case Unit::Type::lifeUp: updateLifeUp(step); break;
        case Unit::Type::player: break;
        default: break;  // 12 to 14 name no kind: such a unit gets the common steps only
    }
}

}  // namespace

int spawnUnit(GameState& game, Unit::Type type, double x, double y) {
    for (int i = 0; i < GameState::unitCount; ++i) {
        Unit& unit = game.units[i];
        if (unit.alive) continue;
        // Clears everything the slot's last occupant left behind before the new values go in.
        unit = Unit{};
        unit.type = type;
        unit.pos = {x, y};
        unit.alive = true;
        return i;
    }
    return -1;
}

void changeLife(GameState& game, int amount) {
    system::GameVar& lives = variables.common[CommonSlot::life];
    if (amount < 0) {
        playSound(u"power22.wav");
        // Subtracting a negative amount adds lives, up to 3: with 2 lives, -1 gives 3, and with 3
        // it stays 3.
        lives = std::min(lives.get<std::int32_t>() - amount, 3);
        return;
    }
    lives -= amount;
    if (lives.get<std::int32_t>() == 1) playSound(u"hito_ge_shinzo05.wav");
    variables.common[CommonSlot::damageCooldown] = cooldownAfterHit(game);
    playSound(u"hau00.wav");
    if (lives.get<std::int32_t>() > 0) return;
    Unit& player = game.units[0];
    Unit& corpse = game.corpses[0];
    corpse.alive = true;
    corpse.pos = player.pos;
    corpse.vel = {player.vel.x, player.vel.y + 3};
    corpse.type = Unit::Type::player;
    stopMusic(stageMusic);
    // From here on updateUnit sends units to hopTowardsPlayer, which still reads the position left
    // in slot 0.
    player.alive = false;
}

void defeatUnit(GameState& game, Unit& unit, Attack& attack, int index, int points) {
    // The count is lowered only at the end, so 1 means this unit is the last. The pickup must be
    // spawned while the unit is still alive: otherwise it could be given this very slot and
    // overwrite the unit the corpse is copied from.
    if (intVar(CommonSlot::monstersLeft) == 1) {
        // The pickup's place is cosmetic, so it comes from the program-wide generator and leaves
        // the game's own sequence untouched.
        const int x = uniformInt(-100, 100, defaultGenerator());
        const int y = uniformInt(-100, 100, defaultGenerator());
        spawnUnit(game, Unit::Type::lifeUp, x, y);
    }
    playSound(u"hit_p06.wav");
    Unit& corpse = game.corpses[index];
    corpse.alive = true;
    corpse.pos = unit.pos;
    corpse.vel = {unit.vel.x + attack.vel.x, unit.vel.y + attack.vel.y + 3};
    corpse.type = unit.type;
    // Other attack types stay live and can hit more units.
    if (attack.type == Attack::Type::shot) attack.alive = false;
    unit.alive = false;
    // Integer halving: 300 points become 150 in easy mode, and an odd value loses its half point.
    variables.common[CommonSlot::score] += game.easyMode ? points / 2 : points;
    variables.common[CommonSlot::monstersLeft] -= 1;
}

bool playerVulnerable(const GameState& game) {
    // After a special at frame 100 the player is protected up to frame 159 and can be hurt again
    // from 160.
    return intVar(CommonSlot::damageCooldown) < 1 && game.frame - intVar(CommonSlot::specialFrame) >= 60;
}

void contactStep(GameState& game, Unit& unit, double touchSize, double push) {
    if (!playerVulnerable(game)) return;
    Unit& player = game.units[0];
    if (!overlaps(player.pos, 2, 2, unit.pos, touchSize, touchSize)) return;
    // This starts the damage cooldown, so further units touching the player in the same update
    // fail the first test and cost no extra life.
    changeLife(game, 1);
    // The player is pushed before the unit turns round: with push 6 and a unit speed of 2, the
    // player gains 12 in the unit's old direction and the unit leaves at -2.
    player.vel.x += push * unit.vel.x;
    player.vel.y += push * unit.vel.y;
    unit.vel.x = -unit.vel.x;
    unit.vel.y = -unit.vel.y;
}

void updateUnit(GameState& game, Unit& unit, int index) {
    // Done before the hit test, so attacks are checked against the corrected position.
    const bool bounced = field::keepInside(unit);
    const int hitAttack = findHitAttack(game, unit);
    if (!game.units[0].alive && unit.type != Unit::Type::shirataki) {
        hopTowardsPlayer(game, unit);
        return;
    }
    UnitStep step{game, unit, index, hitAttack, bounced};
    runBehaviour(step);
    // At speeds of 0.05 or less the unit keeps its last facing, so it doesn't flicker when almost
    // still.
    if (std::abs(unit.vel.x) > 0.05) unit.facingRight = unit.vel.x > 0;
}

}  // namespace quillon::sortie
