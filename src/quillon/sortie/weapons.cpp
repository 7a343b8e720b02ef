// The player's weapons: the aimed shot, the special attack's eight orbiting projectiles, the black ring.
#include "quillon/sortie/weapons.hpp"

#include <cmath>

#include "quillon/sortie/field.hpp"
#include "quillon/sortie/sound.hpp"
#include "quillon/sortie/trigonometry.hpp"
#include "quillon/system/variables.hpp"

namespace quillon::sortie {

using system::variables;

namespace {

// These functions fire the player's attacks and then animate them, one call to each step function
// per update. Firing only claims dead entries of game.attacks and fills in their start state;
// attackStep later ages, steers, moves and frees them, and copies each to the sprite with the same
// index. The special attack also stores its start frame in the shared variables, from which
// blackRingStep derives the whole course of the ring.
constexpr double degree = M_PI / 180;

Vec2 direction(double angle) { return {trig.cos(angle), trig.sin(angle)}; }

}  // namespace

// With no free slot it returns before any random number is drawn, so a refused shot leaves
// game.rng, the sound and the shotFired flag untouched.
void fireShot(GameState& game) {
    Attack* shot = nullptr;
    for (Attack& attack : game.attacks) {
        if (!attack.alive) {
            shot = &attack;
            break;
        }
    }
    if (shot == nullptr) return;
    shot->age = 0;
    shot->type = Attack::Type::shot;
    shot->alive = true;

    const Vec2 from = game.units[0].pos;
    const Vec2 d{game.cursor.x - from.x, game.cursor.y - from.y};
    const double length = trig.hypot(d.x, d.y);
    // With the cursor right on the player there is no direction: the shot starts at the player and
    // leaves to the right (atan2(0, 0) is 0).
    shot->pos = length > 0 ? Vec2{from.x + 32 * d.x / length, from.y + 32 * d.y / length} : from;
    const Vec2 aim = direction(trig.atan2(d.y, d.x));
    shot->vel = {10 * aim.x, 10 * aim.y};

    // Turns the shot by up to 0.2 radians, about 11 degrees, to either side while keeping its
    // speed of 10. This draw comes before the one for speed, and swapping them would change what a
    // given random sequence produces.
    const double scattered = trig.atan2(shot->vel.y, shot->vel.x) + uniformReal(-0.2, 0.2, game.rng);
    double speed = trig.hypot(shot->vel.x, shot->vel.y);
    shot->vel = {speed * trig.cos(scattered), speed * trig.sin(scattered)};

    speed = trig.hypot(shot->vel.x, shot->vel.y);
    // Speed ends between 9.6 and 10.4. Dividing by the measured length keeps the scattered
    // direction while only the length changes.
    const double newSpeed = speed + uniformReal(-0.4, 0.4, game.rng);
    shot->vel = {newSpeed * shot->vel.x / speed, newSpeed * shot->vel.y / speed};

    playSound(u"shoot13.wav");
    variables.common[CommonSlot::shotFired] = std::int32_t{1};
}

void fireSpecial(GameState& game) {
    // Stored even when no slot is free, so the ring opens whether or not projectiles appear.
    variables.common[CommonSlot::specialFrame] = game.frame;
    // Collects the free slots first, since the number found decides how many start angles are
    // used. With five free slots the projectiles leave at 0, 45, 90, 135 and 180 degrees and the
    // other three are left out.
    Attack* free[8];
    int count = 0;
    for (Attack& attack : game.attacks) {
        if (count == 8) break;
        if (!attack.alive) free[count++] = &attack;
    }
    playSound(u"power32.wav");
    for (int k = 0; k < count; ++k) {
        Attack& orbit = *free[k];
        orbit.age = 0;
        orbit.alive = true;
        orbit.type = Attack::Type::orbit;
        orbit.pos = game.units[0].pos;
        const Vec2 out = direction(k * 45 * degree);
        orbit.vel = {10 * out.x, 10 * out.y};
        // The index is kept because attackStep needs it on each update to find this projectile's
        // own place on the circle.
        orbit.param[0] = k;
    }
}

void attackStep(GameState& game) {
    const Vec2 player = game.units[0].pos;
    bool flungOut = false;
    for (int i = 0; i < GameState::attackCount; ++i) {
        Attack& attack = game.attacks[i];
        system::Actor& sprite = variables.actor[slot::attackSprite + i];
        if (!attack.alive) {
            sprite.visible = false;
            continue;
        }
        // Counted before the branches, so a new attack is handled at age 1 on its first step,
        // never at 0.
        ++attack.age;
        if (attack.type == Attack::Type::orbit) {
            if (attack.age < 60) {
                // Pulled onto a circle of radius 64 that turns once every 40 updates.
                const Vec2 on = direction((attack.param[0] * 45 + attack.age * 9) * degree);
                const Vec2 toTarget{player.x + 64 * on.x - attack.pos.x, player.y + 64 * on.y - attack.pos.y};
                const double length = trig.hypot(toTarget.x, toTarget.y);
                // Keeps nine tenths of the old velocity and adds a pull of length 4, so
                // projectiles swing in smoothly instead of jumping to the circle. Starting from
                // 10, the speed stays below 40, where the loss of a tenth would equal the pull.
                attack.vel = {0.9 * attack.vel.x + 4 * toTarget.x / length,
                              0.9 * attack.vel.y + 4 * toTarget.y / length};
            } else if (attack.age == 60) {
                const Vec2 away{attack.pos.x - player.x, attack.pos.y - player.y};
                const double length = trig.hypot(away.x, away.y);
                // The velocity set here is not changed again, so from age 61 the projectile flies
                // straight, away from where the player stood at age 60.
                attack.vel = {12 * away.x / length, 12 * away.y / length};
                flungOut = true;
            } else if (!overlaps(attack.pos, 1, 1, Vec2{0, 0}, 800, 600)) {
                attack.alive = false;  // still moves and shows this once
            }
        } else if (attack.age > 12) {
            // A shot moves on ages 1 to 12 and vanishes on the 13th step, which limits its flight
            // to roughly 115 to 125 units.
            attack.alive = false;
            sprite.visible = false;
            continue;
        }
        attack.pos.x += attack.vel.x;
        attack.pos.y += attack.vel.y;
        sprite.position.x = attack.pos.x;
        sprite.position.y = attack.pos.y;
        sprite.pic.num = sheet::attackCell(static_cast<int>(attack.type), attack.age % 8);
        sprite.visible = true;
    }
    // Played once after the loop, however many projectiles were flung out in this update.
    if (flungOut) playSound(u"power36.wav");
}

void blackRingStep(GameState& game) {
    system::Actor& ring = variables.actor[slot::blackRing];
    // Frames since the last special attack; firing again sets this back to 0 and restarts the ring
    // from any phase.
    const std::int32_t t = game.frame - intVar(CommonSlot::specialFrame);
    if (t < 60) {
        ring.visible = true;
        ring.color.a = 1;
        ring.position.x = game.units[0].pos.x;
        ring.position.y = game.units[0].pos.y + 16;
        // Grows by 32 a frame to 224 at t = 7, then by 1 a frame to 276 at t = 59. The later
        // growth builds on the stored scale, so it relies on one call per frame.
        ring.scale.x = t < 8 ? 32.0 * t : ring.scale.x + 1;
        ring.scale.y = ring.scale.x;
    } else if (t == 60) {
        // held for one update between following the player and bursting outward
    } else if (t < 120) {
        ring.visible = true;
        ring.scale.x += 48;
        // Opacity falls from 59/180, about 0.33, at t = 61 to 1/180 at t = 119, a visible drop
        // from the full opacity before the burst.
        ring.color.a = (120 - t) / 180.0;
        ring.scale.y = ring.scale.x;
    } else {
        ring.visible = false;
    }
}

}  // namespace quillon::sortie
