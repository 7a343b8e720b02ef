// A headless field for the monster behaviour tests: a freshly reset game and its unit step, no input.
#pragma once

#include <cmath>
#include <cstdint>

#include "quillon/benris.hpp"
#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/state.hpp"
#include "quillon/sortie/units.hpp"
#include "quillon/system/variables.hpp"
#include "support/sdl_fixture.hpp"

namespace testsupport {

class UnitField : public AudioTest {
protected:
    using GameState = quillon::sortie::GameState;
    using Unit = quillon::sortie::Unit;
    using Attack = quillon::sortie::Attack;
    using Type = quillon::sortie::Unit::Type;
    using CommonSlot = quillon::sortie::CommonSlot;

    // The state is far too large for the stack.
    static GameState& game() {
        static GameState state;
        return state;
    }

    // A new game (the player alive at the centre), on floor 1 with the aim along +x.
    void SetUp() override {
        quillon::sortie::resetGame(game());
        game().floor = 1;
        game().cursor = {100, 0};
    }

    // A unit as the floor set-up places it: first free slot from 1, every param 0, age 0.
    static int place(Type type, double x, double y) {
        for (int i = 1; i < GameState::unitCount; ++i) {
            Unit& unit = game().units[i];
            if (unit.alive) continue;
            unit = Unit{};
            unit.type = type;
            unit.alive = true;
            unit.pos = {x, y};
            for (double& p : unit.param) p = 0;
            setVar(CommonSlot::monstersLeft, var(CommonSlot::monstersLeft) + 1);
            return i;
        }
        return -1;
    }
    static Unit& unit(int index) { return game().units[index]; }

    // A live shot of the player at pos moving with vel.
    static Attack& shoot(double x, double y, double vx = 0, double vy = 0,
                         Attack::Type type = Attack::Type::shot) {
        for (Attack& attack : game().attacks) {
            if (attack.alive) continue;
            attack = Attack{};
            attack.alive = true;
            attack.type = type;
            attack.pos = {x, y};
            attack.vel = {vx, vy};
            return attack;
        }
        return game().attacks[0];
    }

    // The unit part of one game update: frame count, cooldown, the unit step, shotFired cleared after.
    // Without the input step the player only moves when a monster knocks it.
    static void update(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            ++game().frame;
            quillon::system::variables.common[CommonSlot::damageCooldown] -= 1;
            quillon::sortie::unitStep(game());
            setVar(CommonSlot::shotFired, 0);
        }
    }
    // The player fired in the previous update: the behaviours see it in the next one.
    static void updateAfterShot() {
        setVar(CommonSlot::shotFired, 1);
        update();
    }

    // Runs one kind behaviour on its own, as updateUnit would hand it over.
    template <class Behaviour>
    static void act(Behaviour behaviour, int index, int hitAttack = -1, bool bounced = false) {
        quillon::sortie::UnitStep step{game(), game().units[index], index, hitAttack, bounced};
        behaviour(step);
    }

    static std::int32_t var(int slot) { return quillon::intVar(slot); }
    static void setVar(int slot, std::int32_t value) { quillon::system::variables.common[slot] = value; }

    // Points the aim degrees away (counter-clockwise) from the direction player -> target.
    static void aimOff(quillon::sortie::Vec2 target, double degrees) {
        const auto& player = game().units[0].pos;
        const double radians = std::atan2(target.y - player.y, target.x - player.x) + degrees * M_PI / 180;
        game().cursor = {player.x + 100 * std::cos(radians), player.y + 100 * std::sin(radians)};
    }
};

}  // namespace testsupport
