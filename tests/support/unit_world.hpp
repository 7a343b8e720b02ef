// A reset game with the player alone at the centre, whose monsters the tests drive a game update, one
// unit's turn or one kind's behaviour at a time.
#pragma once

#include <cmath>
#include <cstdint>

#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/state.hpp"
#include "quillon/sortie/units.hpp"
#include "quillon/system/variables.hpp"
#include "support/sdl_fixture.hpp"

namespace behaviourtest {

using quillon::sortie::Attack;
using quillon::sortie::GameState;
using quillon::sortie::Unit;
using quillon::sortie::Vec2;

class UnitWorld : public testsupport::AudioTest {
protected:
    using Type = Unit::Type;

    // Far too large for the stack; one instance serves every test of the process.
    static GameState& game() {
        static GameState state;
        return state;
    }

    // A new game on floor 1: the player alive at the centre, no other unit, the aim along +x.
    void SetUp() override {
        quillon::sortie::resetGame(game());
        game().floor = 1;
        game().cursor = {100, 0};
    }

    // A unit as the floor set-up places it: the first free slot from 1, age 0, every param 0, and
    // counted in monstersLeft. -1 when every slot is taken.
    static int place(Type type, double x, double y) {
        for (int i = 1; i < GameState::unitCount; ++i) {
            Unit& unit = game().units[i];
            if (unit.alive) continue;
            unit = Unit{};
            unit.type = type;
            unit.alive = true;
            unit.pos = {x, y};
            for (double& p : unit.param) p = 0;
            setCommon(quillon::sortie::monstersLeft, common(quillon::sortie::monstersLeft) + 1);
            return i;
        }
        return -1;
    }
    static Unit& unit(int index) { return game().units[index]; }

    // A live attack of the player in the first free attack slot (slot 0 when none is free).
    static Attack& attackAt(Vec2 pos, Attack::Type type = Attack::Type::shot, Vec2 vel = {0, 0}) {
        for (Attack& attack : game().attacks) {
            if (attack.alive) continue;
            attack = Attack{};
            attack.alive = true;
            attack.type = type;
            attack.pos = pos;
            attack.vel = vel;
            return attack;
        }
        return game().attacks[0];
    }
    static int slotOf(const Attack& attack) { return static_cast<int>(&attack - game().attacks); }

    // Whole game updates as far as the units go, in updateGame's order: the frame count, the damage
    // cooldown running down, the unit step (every slot ages, live monsters act and move, in slot
    // order), shotFired cleared. Without the input step the player moves only when a monster knocks
    // it, and attacks stay where the test put them.
    static void update(int updates = 1) {
        for (int n = 0; n < updates; ++n) {
            ++game().frame;
            quillon::system::variables.common[quillon::sortie::damageCooldown] -= 1;
            quillon::sortie::unitStep(game());
            setCommon(quillon::sortie::shotFired, 0);
        }
    }
    // The player fired in the previous update: the behaviours see it in the next one.
    static void updateAfterShot() {
        setCommon(quillon::sortie::shotFired, 1);
        update();
    }

    // One unit's turn in the unit step: it ages and takes the common steps and its kind's behaviour,
    // without the move that follows.
    static void act(int index) {
        Unit& unit = game().units[index];
        ++unit.age;
        quillon::sortie::updateUnit(game(), unit, index);
    }

    // One kind's behaviour alone, handed what updateUnit would hand it; the unit does not age.
    template <class Behaviour>
    static void behave(Behaviour behaviour, int index, int hitAttack = -1, bool bounced = false) {
        quillon::sortie::UnitStep step{game(), game().units[index], index, hitAttack, bounced};
        behaviour(step);
    }

    static std::int32_t common(int slot) {
        return quillon::system::variables.common[slot].get<std::int32_t>();
    }
    static void setCommon(int slot, std::int32_t value) { quillon::system::variables.common[slot] = value; }

    static int countAlive(Type type) {
        int n = 0;
        for (const Unit& unit : game().units) n += unit.alive && unit.type == type;
        return n;
    }

    // Points the aim degrees away (counter-clockwise) from the direction player -> target.
    static void aimOff(Vec2 target, double degrees) {
        const Vec2 player = game().units[0].pos;
        const double radians = std::atan2(target.y - player.y, target.x - player.x) + degrees * M_PI / 180;
        game().cursor = {player.x + 100 * std::cos(radians), player.y + 100 * std::sin(radians)};
    }
};

}  // namespace behaviourtest
