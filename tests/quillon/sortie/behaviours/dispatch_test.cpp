// The common unit steps and the actions the behaviours share: spawn, life, defeat, life-up.
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>

#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/system/variables.hpp"
#include "support/game_fixture.hpp"

namespace {

using namespace quillon::sortie;
using quillon::intVar;
using quillon::system::variables;

// A type value without a behaviour of its own lets the tests read bounds, gravity and facing
// without a monster's moves mixed in.
constexpr auto noKind = static_cast<Unit::Type>(12);  // gets the common steps only

class Dispatch : public testsupport::GameTest {
protected:
    Unit& placeUnit(int index, Unit::Type type, Vec2 pos, Vec2 vel = {0, 0}) {
        Unit& unit = game.units[index];
        // The whole slot is overwritten first, so nothing from an earlier case in the same slot
        // survives.
        unit = Unit{};
        unit.type = type;
        unit.alive = true;
        unit.pos = pos;
        unit.vel = vel;
        return unit;
    }
};

TEST_F(Dispatch, FieldBoundsBounceWithTheNarrowTop) {
    struct Case { Vec2 pos, vel; Vec2 expectedPos, expectedVel; };
    // The limits are 296 either way in x, 176 at the top and -224 at the bottom. A unit past one
    // is put back on it and that velocity component flips: x 300 with speed 2 becomes 296 with -2.
    // In the same row y stays 0 despite a speed of 1, so updateUnit does not add the velocity to
    // the position here. The last row passes two limits at once.
    const Case cases[] = {
        {{300, 0}, {2, 1}, {296, 0}, {-2, 1}},
        {{-297, 0}, {-1, 0}, {-296, 0}, {1, 0}},
        {{0, 176}, {0, 3}, {0, 176}, {0, 3}},     // on the top edge: not corrected
        {{0, 177}, {0, 3}, {0, 176}, {0, -3}},
        {{0, -224}, {0, -3}, {0, -224}, {0, -3}},
        {{0, -230}, {0, -3}, {0, -224}, {0, 3}},
        {{400, 200}, {1, 1}, {296, 176}, {-1, -1}},
    };
    for (const Case& c : cases) {
        Unit& unit = placeUnit(3, noKind, c.pos, c.vel);
        updateUnit(game, unit, 3);
        EXPECT_EQ(unit.pos.x, c.expectedPos.x);
        EXPECT_EQ(unit.pos.y, c.expectedPos.y);
        EXPECT_EQ(unit.vel.x, c.expectedVel.x);
        EXPECT_EQ(unit.vel.y, c.expectedVel.y);
    }
}

TEST_F(Dispatch, FacingFollowsClearHorizontalMotion) {
    Unit& unit = placeUnit(3, noKind, {0, 0}, {0.06, 0});
    updateUnit(game, unit, 3);
    EXPECT_TRUE(unit.facingRight);
    // The same unit is used throughout, because a slow move must keep the facing set before it:
    // 0.06 turns it, -0.05 does not.
    unit.vel.x = -0.05;  // too slow to turn
    updateUnit(game, unit, 3);
    EXPECT_TRUE(unit.facingRight);
    unit.vel.x = -0.2;
    updateUnit(game, unit, 3);
    EXPECT_FALSE(unit.facingRight);
}

TEST_F(Dispatch, WithThePlayerDeadMonstersHopButPickupsDoNot) {
    game.units[0].alive = false;
    // A dead player's position still serves as the hop's target. It lies straight along x, which
    // is why the hop's vel.y must be exactly 0.
    game.units[0].pos = {100, 0};
    Unit& monster = placeUnit(3, noKind, {0, 0});
    // The generator is copied so the comparison below can show that the hop draws from the game's
    // own random sequence.
    const quillon::Generator before = game.rng;
    updateUnit(game, monster, 3);
    EXPECT_GE(monster.vz, 6);
    EXPECT_LE(monster.vz, 9);
    EXPECT_GE(monster.vel.x, 1);  // straight towards the player at a speed in [1, 3)
    EXPECT_LT(monster.vel.x, 3);
    EXPECT_EQ(monster.vel.y, 0);
    EXPECT_FALSE(game.rng == before);

    // Each update in the air takes 0.5 off vz, so 2 becomes 1.5. The velocity of -1 would turn the
    // unit left if the facing step ran, so an unchanged facing shows it was skipped.
    monster.z = 5;  // in the air: falls, no new hop
    monster.vz = 2;
    monster.vel = {-1, 0};
    monster.facingRight = true;
    updateUnit(game, monster, 3);
    EXPECT_EQ(monster.vz, 1.5);
    EXPECT_EQ(monster.vel.x, -1);
    EXPECT_TRUE(monster.facingRight) << "the hop skips the facing step";

    // vz is still 1.5 from the step before, so landing has to clear the speed as well as the
    // height, and no new hop starts in the same update.
    monster.z = -1;  // below the floor: put down
    updateUnit(game, monster, 3);
    EXPECT_EQ(monster.z, 0);
    EXPECT_EQ(monster.vz, 0);

    Unit& pickup = placeUnit(4, Unit::Type::shirataki, {0, 0});
    updateUnit(game, pickup, 4);
    EXPECT_EQ(pickup.vz, 0);
}

TEST_F(Dispatch, SpawnTakesTheFirstFreeSlotWithFreshFields) {
    // The player holds slot 0, so slot 1 is the first free one. Its leftover age and param must
    // not reach the new unit: unset params are NaN, which equals nothing, hence the isnan check.
    Unit& stale = game.units[1];
    stale.param[3] = 5;
    stale.age = 77;
    const int index = spawnUnit(game, Unit::Type::blob, 10, -20);
    ASSERT_EQ(index, 1);
    EXPECT_TRUE(stale.alive);
    EXPECT_EQ(stale.type, Unit::Type::blob);
    EXPECT_EQ(stale.pos.x, 10);
    EXPECT_EQ(stale.pos.y, -20);
    EXPECT_EQ(stale.age, 0);
    EXPECT_TRUE(std::isnan(stale.param[3]));

    for (Unit& unit : game.units) unit.alive = true;
    // With no slot free the result is -1, which a caller must not use as an index.
    EXPECT_EQ(spawnUnit(game, Unit::Type::fork, 0, 0), -1);
    game.units[0].alive = false;  // the dead player's slot is free again
    EXPECT_EQ(spawnUnit(game, Unit::Type::fork, 0, 0), 0);
}

TEST_F(Dispatch, LosingTheSecondLastLifeWarnsAndTheLastKills) {
    variables.common[CommonSlot::life] = std::int32_t{2};
    // Silencing every channel first makes the count of playing channels below cover only the
    // sounds this call starts.
    Mix_HaltChannel(-1);
    // The second argument is the number of lives to lose; a negative one heals.
    changeLife(game, 1);
    EXPECT_EQ(intVar(CommonSlot::life), 1);
    EXPECT_EQ(intVar(CommonSlot::damageCooldown), 60);
    EXPECT_EQ(Mix_Playing(-1), 2) << "the last-life warning and the hurt sound";
    EXPECT_TRUE(game.units[0].alive);

    game.units[0].pos = {12, 34};
    game.units[0].vel = {1, -2};
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    // The cooldown of 60 from the first loss is still set, yet this call must take the life.
    // Protection is therefore for callers such as contactStep to check before they call
    // changeLife.
    changeLife(game, 1);
    EXPECT_EQ(intVar(CommonSlot::life), 0);
    EXPECT_FALSE(game.units[0].alive);
    const Unit& corpse = game.corpses[0];
    EXPECT_TRUE(corpse.alive);
    EXPECT_EQ(corpse.type, Unit::Type::player);
    EXPECT_EQ(corpse.pos.x, 12);
    EXPECT_EQ(corpse.pos.y, 34);
    EXPECT_EQ(corpse.vel.x, 1);
    // The corpse keeps the velocity with 3 added to y: -2 + 3 = 1. It lies in the corpse slot with
    // the dead unit's index.
    EXPECT_EQ(corpse.vel.y, 1);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(Dispatch, HealingStopsAtThree) {
    changeLife(game, -1);
    EXPECT_EQ(intVar(CommonSlot::life), 3);
    variables.common[CommonSlot::life] = std::int32_t{1};
    changeLife(game, -1);
    EXPECT_EQ(intVar(CommonSlot::life), 2);
    // Healing must not start the protection that follows a lost life.
    EXPECT_EQ(intVar(CommonSlot::damageCooldown), 0);
}

TEST_F(Dispatch, DefeatScoresCountsAndSpawnsOneLifeUpForTheLast) {
    // Easy mode halves the 300 points to 150. The life-up depends only on the monster being the
    // last one left, not on the mode or the attack.
    struct Case { std::int32_t left; bool easy; Attack::Type attack; int expectedScore; int lifeUps; };
    const Case cases[] = {
        {1, false, Attack::Type::shot, 300, 1},
        {2, false, Attack::Type::shot, 300, 0},
        {1, true, Attack::Type::orbit, 150, 1},
        {5, true, Attack::Type::shot, 150, 0},
    };
    for (const Case& c : cases) {
        // The reset clears life-ups spawned by the row before, which would otherwise be counted
        // again.
        resetGame(game);
        game.easyMode = c.easy;
        variables.common[CommonSlot::monstersLeft] = c.left;
        Unit& ghoul = placeUnit(5, Unit::Type::ghoul, {40, 50}, {1, 2});
        Attack& attack = game.attacks[7];
        attack.alive = true;
        attack.type = c.attack;
        attack.vel = {10, 0};
        const quillon::Generator before = game.rng;

        defeatUnit(game, ghoul, attack, 5, 300);

        EXPECT_FALSE(ghoul.alive);
        // A shot is used up by the hit, while an orbit attack lives on.
        EXPECT_EQ(attack.alive, c.attack == Attack::Type::orbit);
        EXPECT_EQ(intVar(CommonSlot::score), c.expectedScore);
        EXPECT_EQ(intVar(CommonSlot::monstersLeft), c.left - 1);
        const Unit& corpse = game.corpses[5];
        EXPECT_TRUE(corpse.alive);
        EXPECT_EQ(corpse.type, Unit::Type::ghoul);
        // The corpse flies off with both velocities added, plus 3 in y: 1 + 10 = 11 and 2 + 0 + 3
        // = 5.
        EXPECT_EQ(corpse.vel.x, 11);
        EXPECT_EQ(corpse.vel.y, 5);
        int lifeUps = 0;
        // Every slot is searched because the pickup takes whichever is free first, and its random
        // place can only be checked against a range.
        for (const Unit& unit : game.units) {
            if (!unit.alive || unit.type != Unit::Type::lifeUp) continue;
            ++lifeUps;
            EXPECT_GE(unit.pos.x, -100);
            EXPECT_LT(unit.pos.x, 100);
            EXPECT_GE(unit.pos.y, -100);
            EXPECT_LT(unit.pos.y, 100);
        }
        EXPECT_EQ(lifeUps, c.lifeUps);
        EXPECT_TRUE(game.rng == before) << "the pickup's place comes from the default generator";
    }
}

TEST_F(Dispatch, LifeUpHealsAndScoresOnlyWhileThePlayerCanBeHurt) {
    struct Case { bool easy; std::int32_t cooldown; std::int32_t sinceSpecial; bool taken; };
    // A cooldown of 0 or below counts as over, and the special must be at least 60 frames old: 60
    // passes, 59 does not. The easy row still expects 500, so this score is not halved.
    const Case cases[] = {
        {false, 0, 1000, true},
        {true, -5, 60, true},
        {false, 1, 1000, false},
        {false, 0, 59, false},
    };
    for (const Case& c : cases) {
        resetGame(game);
        game.easyMode = c.easy;
        game.frame = 2000;
        variables.common[CommonSlot::life] = std::int32_t{2};
        variables.common[CommonSlot::damageCooldown] = c.cooldown;
        variables.common[CommonSlot::specialFrame] = game.frame - c.sinceSpecial;
        Unit& pickup = placeUnit(9, Unit::Type::lifeUp, {8.5, 0});
        updateUnit(game, pickup, 9);
        EXPECT_EQ(pickup.alive, !c.taken);
        EXPECT_EQ(intVar(CommonSlot::score), c.taken ? 500 : 0);
        EXPECT_EQ(intVar(CommonSlot::life), c.taken ? 3 : 2);
    }
}

TEST_F(Dispatch, ContactHurtsAndKnocksBothApart) {
    game.frame = 2000;
    Unit& unit = placeUnit(2, Unit::Type::ghoul, {5, 0}, {-1, 0.5});
    contactStep(game, unit);
    EXPECT_EQ(intVar(CommonSlot::life), 2);
    // The player is thrown at six times the unit's velocity, (-1, 0.5) giving (-6, 3), and the
    // unit's own velocity is reversed.
    EXPECT_EQ(game.units[0].vel.x, -6);
    EXPECT_EQ(game.units[0].vel.y, 3);
    EXPECT_EQ(unit.vel.x, 1);
    EXPECT_EQ(unit.vel.y, -0.5);
    contactStep(game, unit);  // protected now
    EXPECT_EQ(intVar(CommonSlot::life), 2);
    // The 12 x 12 box reaches 6 from its centre, the player is a 2 x 2 point: 7 apart only touch.
    variables.common[CommonSlot::damageCooldown] = std::int32_t{0};
    unit.pos = {7, 0};
    contactStep(game, unit);
    EXPECT_EQ(intVar(CommonSlot::life), 2);
    // At 6.9 the unit's box starts at 0.9, just inside the player's edge at 1, so the smallest
    // real overlap costs a life.
    unit.pos = {6.9, 0};
    contactStep(game, unit);
    EXPECT_EQ(intVar(CommonSlot::life), 1);
}

}  // namespace
