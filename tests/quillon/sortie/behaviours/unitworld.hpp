// A reset game with the player alone at the centre, whose monsters are driven one unit step at a time.
#pragma once

#include <cstdint>

#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/flow.hpp"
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
    // Far too large for the stack; one instance serves every test of the process.
    static GameState& game() {
        static GameState* const state = new GameState;
        return *state;
    }

    void SetUp() override {
        GameState& g = game();
        quillon::sortie::resetGame(g);
        for (int i = 1; i < GameState::unitCount; ++i) g.units[i].alive = false;
        g.units[0].pos = {0, 0};
        g.units[0].vel = {0, 0};
    }

    static std::int32_t common(int slot) {
        return quillon::system::variables.common[slot].get<std::int32_t>();
    }
    static void setCommon(int slot, std::int32_t value) { quillon::system::variables.common[slot] = value; }

    // A unit as the floor set-up places it: every param 0.
    static int place(Unit::Type type, Vec2 pos) {
        const int slot = quillon::sortie::spawnUnit(game(), type, pos.x, pos.y);
        for (double& p : game().units[slot].param) p = 0;
        return slot;
    }

    static Attack& attackAt(Vec2 pos, Attack::Type type = Attack::Type::shot, Vec2 vel = {0, 0},
                            int slot = 0) {
        Attack& attack = game().attacks[slot];
        attack = Attack{};
        attack.alive = true;
        attack.type = type;
        attack.pos = pos;
        attack.vel = vel;
        return attack;
    }

    // One update of one unit as the unit step runs it, without the movement that follows.
    static void act(int slot) {
        Unit& unit = game().units[slot];
        ++unit.age;
        quillon::sortie::updateUnit(game(), unit, slot);
    }

    // Whole updates of the unit step: every slot ages, live monsters act and move, in slot order.
    // Nothing else of the game update runs: the player stands still unless pushed, attacks stay
    // where the test put them, and the damage cooldown does not run down.
    static void update(int updates = 1) {
        GameState& g = game();
        for (int n = 0; n < updates; ++n) {
            ++g.frame;
            quillon::sortie::unitStep(g);
            setCommon(quillon::sortie::shotFired, 0);
        }
    }

    static int countAlive(Unit::Type type) {
        int n = 0;
        for (const Unit& unit : game().units) n += unit.alive && unit.type == type;
        return n;
    }
};

}  // namespace behaviourtest
