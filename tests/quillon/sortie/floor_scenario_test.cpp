// Floors 1 to 10 played headless by a scripted player for thousands of updates: the field, the
// monster count and finite positions are checked after every update, and each run's hash is pinned.
#include <SDL/SDL_keysym.h>
#include <SDL/SDL_mouse.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>

#include "quillon/benris.hpp"
#include "quillon/sortie/behaviours/vecmath.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/logicversion.hpp"
#include "quillon/sortie/trigonometry.hpp"
#include "quillon/system/variables.hpp"
#include "support/game_fixture.hpp"
#include "support/state_hash.hpp"

namespace {

using namespace quillon::sortie;
using quillon::intVar;
using quillon::system::variables;

constexpr double fieldLeft = -296, fieldRight = 296, fieldBottom = -224, fieldTop = 176;
// Rounding of pos - vel against the point the unit was put back to.
constexpr double rounding = 1e-9;

// How far p lies outside the field along the worse axis; 0 inside. NaN reads as infinitely far.
double outside(Vec2 p) {
    if (std::isnan(p.x) || std::isnan(p.y)) return INFINITY;
    const double dx = std::max({fieldLeft - p.x, p.x - fieldRight, 0.0});
    const double dy = std::max({fieldBottom - p.y, p.y - fieldTop, 0.0});
    return std::max(dx, dy);
}

// Everything monstersLeft counts: the kinds the floor places, the blobs and the forks. The two
// pickups, shirataki and lifeUp, are not monsters.
bool isMonster(const Unit& unit) {
    return unit.alive && unit.type >= Unit::Type::takoshirataki && unit.type <= Unit::Type::fork;
}

std::string describe(const Unit& unit, int slot) {
    std::ostringstream text;
    text << "slot " << slot << " type " << static_cast<int>(unit.type) << " age " << unit.age << " pos ("
         << unit.pos.x << ", " << unit.pos.y << ") vel (" << unit.vel.x << ", " << unit.vel.y << ")";
    return text.str();
}

// The invariants that every update must leave behind. Kept between updates: what the player's
// last velocity was and whether a spawn can have failed on this floor.
class Invariants {
public:
    // Call before every update.
    void before(const GameState& game) {
        playerVel_ = game.units[0].vel;
        playerWasAlive_ = game.units[0].alive;
        // An update spawns at most 2 forks per nightgaunt, 8 blobs per shoggoth and one lifeUp (only
        // the last monster's defeat leaves one, and nothing can raise the count again after it). A
        // unit that hatches or spawns in this update acts as its kind from the next one only.
        int free = 0, nightgaunts = 0, shoggoths = 0;
        for (const Unit& unit : game.units) {
            if (!unit.alive) ++free;
            else if (unit.type == Unit::Type::nightgaunt) ++nightgaunts;
            else if (unit.type == Unit::Type::shoggoth) ++shoggoths;
        }
        if (free < 2 * nightgaunts + 8 * shoggoths + 1) spawnMayFail_ = true;
    }

    // Call after every update; returns the first violation found, empty when there is none.
    std::string after(const GameState& game) const {
        int monsters = 0;
        for (int i = 0; i < GameState::unitCount; ++i) {
            const Unit& unit = game.units[i];
            if (!unit.alive) continue;
            if (isMonster(unit)) ++monsters;
            if (std::isnan(unit.pos.x) || std::isnan(unit.pos.y)) return "NaN position: " + describe(unit, i);
            if (i == 0 && unit.type == Unit::Type::player) {
                // The player is put back at the start of its step and then moves by the velocity it
                // had after the last update; contacts and the input step change it afterwards.
                if (playerWasAlive_ && outside(unit.pos) > length(playerVel_) + rounding) {
                    return "player left the field: " + describe(unit, i);
                }
                continue;
            }
            // A unit that took its turn (age 1 or more) was put back into the field and then moved
            // by the velocity it still has, as nothing else changes a monster's velocity after its
            // own turn. Age 0 is a unit still frozen at its placement, a blob hatched this update
            // (which moved too), or a unit spawned into a slot the update had already passed: a fork
            // 16 from its nightgaunt, a blob at its shoggoth, a lifeUp near the centre.
            const bool movedFromTheField = outside(unit.pos - unit.vel) <= rounding;
            if (!movedFromTheField && (unit.age > 0 || outside(unit.pos) > 16)) {
                return "unit left the field: " + describe(unit, i);
            }
        }
        const std::int32_t left = intVar(CommonSlot::monstersLeft);
        // A spawn with every slot taken still raises monstersLeft without making the unit, so from
        // the first update in which that can have happened on a floor the count may run ahead of
        // the monsters shown until the next floor set-up; it never falls behind them.
        if (spawnMayFail_ ? left < monsters : left != monsters) {
            return "monstersLeft " + std::to_string(left) + " with " + std::to_string(monsters) + " live monsters";
        }
        return {};
    }

private:
    Vec2 playerVel_;
    bool playerWasAlive_ = true;
    bool spawnMayFail_ = false;
};

// The scripted player: walks in seeded random directions, fires every few updates, mostly at the
// nearest monster, and tries the special attack now and then (it only beeps without 10 shirataki).
class ScriptedPlayer {
public:
    ScriptedPlayer(testsupport::ScriptedInput& input, std::uint32_t seed) : input_(input), random_(seed) {}

    void step(const GameState& game, int update) {
        if (update >= nextTurn_) {
            static constexpr int keys[4] = {SDLK_w, SDLK_a, SDLK_s, SDLK_d};
            for (const int key : keys) input_.releaseKey(key);
            // Each axis: one way, the other, or still.
            const int horizontal = pick(0, 2), vertical = pick(0, 2);
            if (horizontal < 2) input_.holdKey(horizontal == 0 ? SDLK_a : SDLK_d);
            if (vertical < 2) input_.holdKey(vertical == 0 ? SDLK_s : SDLK_w);
            nextTurn_ = update + pick(15, 75);
        }
        if (update >= nextShot_) {
            // One shot in four goes anywhere, so the aim-watching monsters see the aim swing about.
            const Unit* target = nearestMonster(game);
            if (target != nullptr && pick(0, 3) > 0) {
                input_.pointAtWorld(target->pos.x + pick(-12, 12), target->pos.y + pick(-12, 12));
            } else {
                input_.pointAtWorld(pick(-296, 295), pick(-224, 175));
            }
            input_.click(SDL_BUTTON_LEFT);
            nextShot_ = update + pick(4, 16);
        }
        if (update % 240 == 239) input_.click(SDL_BUTTON_RIGHT);
    }

private:
    // low to high inclusive, with the game's own range so the script is the same whatever the library.
    int pick(int low, int high) { return quillon::uniformInt(low, high + 1, random_); }

    static const Unit* nearestMonster(const GameState& game) {
        const Vec2 from = game.units[0].pos;
        const Unit* nearest = nullptr;
        double best = INFINITY;
        for (const Unit& unit : game.units) {
            if (!isMonster(unit)) continue;
            const double distance = length(unit.pos - from);
            if (distance < best) {
                best = distance;
                nearest = &unit;
            }
        }
        return nearest;
    }

    testsupport::ScriptedInput& input_;
    quillon::Generator random_;
    int nextTurn_ = 0;
    int nextShot_ = 0;
};

constexpr int scenarioUpdates = 4000;

// The hash of the state after scenarioUpdates updates of the scenario on each floor 1 to 10.
//
// These pin the game's behaviour: any change to a behaviour, the floor set-up, the weapons or the
// order of random draws changes them (the invariants are checked first, so a failing hash alone
// means the game plays differently, not wrongly). The sanitizer build gives the same values. When behaviour is changed on purpose, run
//   ../tests/test_sortie --gtest_filter='*FloorScenario*' | grep 'hash after'
// in the build's run folder, paste the printed value of each failing floor here (a change of the
// logic raises logicVersion: a new row, the earlier rows unchanged), and say in the
// commit message what changed and why.
// One row per logic version the program plays: version 1 with the C library's trigonometry (the
// values of this machine's glibc), version 2 with the portable one (the same on every build).
constexpr std::uint64_t pinnedHashes[2][10] = {
    {0x37005a9d3c7b6b64ULL, 0x0320905b5571d371ULL, 0xe54e537efef1ad1eULL, 0x947292e8683fdea7ULL,
     0x8e6722f18136d7dfULL, 0x09cb0b3050d72fe4ULL, 0x22b3d0ec670380d3ULL, 0xff235525fc286093ULL,
     0x89aa731a32a29c52ULL, 0xaff61333c7e81f23ULL},
    {0x298c1ed22811522eULL, 0xac4a20ad5869bfaaULL, 0x80f9d34786b931daULL, 0x9393655df10a9ac8ULL,
     0xd0fe0f038c586faaULL, 0x8ecc34402952bb9cULL, 0x507f37d1084e38f4ULL, 0xcf9ee2829cebd21cULL,
     0x8bbd9dba7356a5a9ULL, 0xf1fff23068c93638ULL},
};

struct ScenarioResult {
    std::uint64_t hash = 0;
    std::string violation;  // the first invariant broken, with the update it happened in
};

class FloorScenario : public testsupport::GameTest,
                      public ::testing::WithParamInterface<std::tuple<int, std::uint32_t>> {
protected:
    // From a reset, goes down the stairs to `floor` and plays `updates` updates there.
    //
    // The floor is reached by taking the stairs through the scripted input, one click per floor with
    // the player put on them, rather than by calling setUpFloor: the stairs step and the clicks it shares with the shot are
    // exercised too, and every floor is laid out exactly as a player going straight down meets it.
    //
    // The player gets its lives back (3 whenever it is down to 1) during the first two thirds, so
    // that the monsters act for most of the floor; then it is left to die and the invariants are
    // checked on the monsters hopping at its remains.
    ScenarioResult play(int floor, int updates) {
        resetGame(game);
        input = testsupport::ScriptedInput();
        // The lifeUp's place is drawn from the program-wide generator, which is seeded from the clock.
        quillon::defaultGenerator().seed(static_cast<std::uint32_t>(floor));
        for (int i = 0; i < floor; ++i) takeStairs();

        ScenarioResult result;
        if (game.floor != floor) {
            result.violation = "reached floor " + std::to_string(game.floor);
            return result;
        }
        ScriptedPlayer player(input, static_cast<std::uint32_t>(floor));
        Invariants invariants;
        for (int update = 0; update < updates; ++update) {
            if (update < updates * 2 / 3 && intVar(CommonSlot::life) == 1) {
                variables.common[CommonSlot::life] = std::int32_t{3};
            }
            player.step(game, update);
            invariants.before(game);
            input.run(game);
            result.violation = invariants.after(game);
            if (!result.violation.empty()) {
                result.violation += " (update " + std::to_string(update) + ")";
                break;
            }
        }
        result.hash = testsupport::hashState(game);
        return result;
    }
};

TEST_P(FloorScenario, InvariantsHoldForAWholeFloorAndTheRunMatchesItsPinnedHash) {
    const auto [floor, version] = GetParam();
    useLogicVersion(version);
    const ScenarioResult result = play(floor, scenarioUpdates);
    useLogicVersion(logicVersion);
    ASSERT_EQ(result.violation, "") << "floor " << floor;
    char hash[32];
    std::snprintf(hash, sizeof hash, "0x%016llxULL", static_cast<unsigned long long>(result.hash));
    EXPECT_EQ(result.hash, pinnedHashes[version - 1][floor - 1])
        << "floor " << floor << " logic version " << version << " hash after " << scenarioUpdates
        << " updates: " << hash;
}

INSTANTIATE_TEST_SUITE_P(Floors, FloorScenario,
                         ::testing::Combine(::testing::Range(1, 11), ::testing::Values(1u, logicVersion)),
                         [](const ::testing::TestParamInfo<std::tuple<int, std::uint32_t>>& info) {
                             return "Floor" + std::to_string(std::get<0>(info.param)) + "LogicVersion" +
                                    std::to_string(std::get<1>(info.param));
                         });

// The same scripted inputs from a reset replay the same game, also after another floor was played
// in between: nothing that steers a behaviour may survive the reset outside the game state.
TEST_F(FloorScenario, SameInputsFromAResetReplayTheSameFloor) {
    const ScenarioResult first = play(10, 1200);
    ASSERT_EQ(first.violation, "");
    ASSERT_EQ(play(9, 1200).violation, "");
    const ScenarioResult second = play(10, 1200);
    ASSERT_EQ(second.violation, "");
    EXPECT_EQ(first.hash, second.hash);
}

}  // namespace
