// Units, corpses and the player's movement: the steps that move them and keep their sprites in step.
#include "quillon/sortie/units.hpp"

#include <cmath>

#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/field.hpp"
#include "quillon/sortie/sound.hpp"
#include "quillon/sortie/trigonometry.hpp"
#include "quillon/sortie/weapons.hpp"
#include "quillon/system/variables.hpp"

namespace quillon::sortie {

using system::Actor;
using system::variables;

namespace {

constexpr double radiansToDegrees = 180 / M_PI;

// Into (-180, 180].
double reduceDegrees(double angle) {
    while (angle > 180) angle -= 360;
    while (angle <= -180) angle += 360;
    // A not-a-number angle fails both comparisons and comes back unchanged, so the cursor value a
    // reset leaves can't trap the loops.
    return angle;
}

double spriteSize(Unit::Type type) { return type == Unit::Type::gug ? 48 : 16; }

bool playerVisible(const GameState& game) {
    const std::int32_t cooldown = intVar(CommonSlot::damageCooldown);
    // Four counts shown, four hidden: a cooldown of 8 to 11 gives 2 and shows, 4 to 7 gives 1 and
    // hides. In the 60 updates after the special a cooldown at or below zero takes the same test:
    // -4 to -7 gives -1 and hides, 0 shows.
    if (cooldown > 0 || game.frame - intVar(CommonSlot::specialFrame) < 60) return (cooldown / 4) % 2 == 0;
    return true;
}

void placeSprite(const GameState& game, const Unit& unit, int i, Actor& sprite, Actor& shadow) {
    const double size = spriteSize(unit.type);
    sprite.position.x = unit.pos.x;
    sprite.position.y = unit.pos.y + unit.z;
    sprite.scale.x = size;
    sprite.scale.y = size;
    if (unit.type == Unit::Type::fork) {
        sprite.centerpoint = BasePoint::center;
        // Half of a fork's 16, so that its centre lies where that of a picture standing on its
        // bottom edge would.
        sprite.position.y += 8;
        sprite.roll.z = -(trig.atan2(unit.vel.y, unit.vel.x) * radiansToDegrees);
    } else {
        sprite.centerpoint = BasePoint::bottom;
        // A slot's sprite outlives its unit, so the roll a fork left there has to be undone.
        sprite.roll.z = 0;
        // A negative width mirrors the picture; the width was set afresh above, so the flip never
        // accumulates.
        if (unit.facingRight) sprite.scale.x = -sprite.scale.x;
    }
    // Four walking frames of 4 updates each; neighbouring slots are out of step.
    sprite.pic.num = sheet::walkFrame(static_cast<int>(unit.type), ((game.frame + i) / 4) % 4);

    // The shadow stays at the ground position and shrinks with height: at z 0 the divisor is 1, at
    // z 100 it is 2 and the shadow is half as large.
    const double shrink = unit.z / 100 + 1;
    shadow.position.x = unit.pos.x;
    shadow.position.y = unit.pos.y - 2;
    shadow.scale.x = sprite.scale.x / shrink;
    shadow.scale.y = sprite.scale.y / shrink;
}

}  // namespace

// The bound is inclusive: a floor started at frame 100 is still frozen at 160 and runs from 161.
bool floorFrozen(const GameState& game) { return !(intVar(CommonSlot::floorStartFrame) + 60 < game.frame); }

// Slot 0 is the player, whose velocity comes from inputStep; the other slots get theirs from
// updateUnit. The ascending order matters, as Formation's tables rely on it.
void unitStep(GameState& game) {
    for (int i = 0; i < GameState::unitCount; ++i) {
        Unit& unit = game.units[i];
        Actor& sprite = variables.actor[slot::unitSprite + i];
        Actor& shadow = variables.actor[slot::shadow + i];
        ++unit.age;
        if (!unit.alive) {
            sprite.visible = false;
            shadow.visible = false;
            continue;
        }
        shadow.visible = true;
        if (i > 0) {
            if (floorFrozen(game)) {
                --unit.age;  // frozen units don't age, so behaviours see age 1 on their first real update
            } else {
                updateUnit(game, unit, i);
            }
            // A unit whose alive flag drops during its own turn is still moved and drawn once; the
            // next update hides it.
            sprite.visible = true;
        } else {
            field::keepInside(unit);
            sprite.visible = playerVisible(game);
        }
        // Frozen units pass here too: the freeze skips their behaviour, not a velocity they
        // already have.
        unit.pos.x += unit.vel.x;
        unit.pos.y += unit.vel.y;
        unit.z += unit.vz;
        placeSprite(game, unit, i, sprite, shadow);
    }
}

void corpseStep(GameState& game) {
    for (int i = 0; i < GameState::unitCount; ++i) {
        Unit& corpse = game.corpses[i];
        Actor& sprite = variables.actor[slot::corpse + i];
        ++corpse.age;
        if (!corpse.alive) {
            sprite.visible = false;
            continue;
        }
        sprite.visible = true;
        corpse.pos.x += corpse.vel.x;
        corpse.pos.y += corpse.vel.y;
        // The fall speeds up towards 24.5 per update, where (v - 0.5) * 0.98 = v. Changed after
        // the move, so the first step uses the launch velocity in full.
        corpse.vel.y = (corpse.vel.y - 0.5) * 0.98;
        const double size = spriteSize(corpse.type);
        sprite.position.x = corpse.pos.x;
        sprite.position.y = corpse.pos.y;
        sprite.scale.x = corpse.facingRight ? -size : size;
        sprite.scale.y = size;
        sprite.pic.num = sheet::corpseCell(static_cast<int>(corpse.type));
        sprite.roll.z = corpse.age * 30.0;  // half a turn every 6 updates
    }
}

void inputStep(GameState& game) {
    using controls::held;
    using controls::pressedNow;
    Unit& player = game.units[0];
    player.vel.x *= 0.6;
    player.vel.y *= 0.6;
    // With a key held the speed settles at 4 per update (0.6 v + 1.6 = v).
    if (held(controls::walkLeft)) {
        player.vel.x -= 1.6;
        player.facingRight = false;
    }
    if (held(controls::walkDown)) player.vel.y -= 1.6;
    if (held(controls::walkRight)) {
        // Tested after the left key: with both held the pushes cancel and the player faces right.
        player.vel.x += 1.6;
        player.facingRight = true;
    }
    if (held(controls::walkUp)) player.vel.y += 1.6;

    // Only the shot waits for the freeze to end; walking and the special don't.
    if (pressedNow(controls::shoot) && !floorFrozen(game)) fireShot(game);
    if (pressedNow(controls::special)) {
        if (intVar(CommonSlot::shiratakiCount) >= 10) {
            variables.common[CommonSlot::shiratakiCount] -= 10;
            fireSpecial(game);
        } else {
            playSound(u"beep15.wav");
        }
    }

    Actor& beam = variables.actor[slot::aimBeam];
    beam.position.x = player.pos.x;
    beam.position.y = player.pos.y + 8;
    const double aim = trig.atan2(game.cursor.y - player.pos.y, game.cursor.x - player.pos.x) * radiansToDegrees;
    // An aim of -135 gives 225, which becomes -135.
    beam.roll.z = reduceDegrees(90 - aim);

    Actor& crosshair = variables.actor[slot::crosshair];
    // Field coordinates have their origin mid-screen, the crosshair's at a corner: cursor (0, 0)
    // lands on (320, 240).
    crosshair.position.x = game.cursor.x + 320;
    crosshair.position.y = game.cursor.y + 240;
}

}  // namespace quillon::sortie
