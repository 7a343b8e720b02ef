// The player's shot and special attack: launching, blocking, moving, retiring, and the black ring.
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_mouse.h>
#include <gtest/gtest.h>

#include <cmath>

#include "quillon/sortie/floors.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/weapons.hpp"
#include "quillon/system/variables.hpp"
#include "support/game_fixture.hpp"

namespace {

using namespace quillon::sortie;
using quillon::intVar;
using quillon::system::variables;

// Follows attacks from launch to retirement, through clicks sent by the input fixture or through
// direct calls of fireSpecial, attackStep and blackRingStep. Shots and orbits share one array of
// slots, and a launch takes free slots from the lowest index up, which is why the tests know where
// to find them. The special also spends shirataki and records its frame in a common variable, and
// the black ring is drawn from the time passed since that frame.
class Weapons : public testsupport::GameTest {
protected:
    int liveAttacks() const {
        int n = 0;
        // Each alive flag counts as 0 or 1.
        for (const Attack& attack : game.attacks) n += attack.alive;
        return n;
    }
};

TEST_F(Weapons, ShotLeavesThirtyTwoAheadTowardsTheCursorAndLastsTwelveUpdates) {
    input.pointAtWorld(100, 0);
    input.click(SDL_BUTTON_LEFT);
    input.run(game);
    const Attack& shot = game.attacks[0];
    ASSERT_TRUE(shot.alive);
    EXPECT_EQ(shot.type, Attack::Type::shot);
    EXPECT_EQ(shot.age, 1) << "moves in the update that fires it";
    EXPECT_EQ(intVar(CommonSlot::shotFired), 1);
    // Speed and angle are checked as ranges because a shot need not fly exactly at the cursor; 0.2
    // radians is about 11.5 degrees to either side.
    const double speed = std::hypot(shot.vel.x, shot.vel.y);
    EXPECT_GE(speed, 9.6);
    EXPECT_LT(speed, 10.4);
    EXPECT_LE(std::abs(std::atan2(shot.vel.y, shot.vel.x)), 0.2);
    // The start lies 32 towards the cursor, not along the shot's own slightly different angle, so
    // y starts at 0 and after one move equals vel.y.
    EXPECT_NEAR(shot.pos.x, 32 + shot.vel.x, 1e-9);
    EXPECT_NEAR(shot.pos.y, shot.vel.y, 1e-9);
    EXPECT_TRUE(variables.actor[slot::attackSprite].visible);

    input.run(game);
    EXPECT_EQ(intVar(CommonSlot::shotFired), 0) << "set for one update only";
    // One firing update, one more and these ten make age 12, the last age at which the shot lives;
    // the thirteenth update retires it.
    input.run(game, 10);
    EXPECT_TRUE(shot.alive);
    EXPECT_EQ(shot.age, 12);
    input.run(game);
    EXPECT_FALSE(shot.alive);
    EXPECT_FALSE(variables.actor[slot::attackSprite].visible);
}

TEST_F(Weapons, ShotWithTheCursorOnThePlayerStartsThereAndFliesRight) {
    input.pointAtWorld(0, 0);
    input.click(SDL_BUTTON_LEFT);
    input.run(game);
    const Attack& shot = game.attacks[0];
    ASSERT_TRUE(shot.alive);
    // The slowest shot at the widest angle still has 9.6 * cos(0.2), about 9.41, to the right.
    EXPECT_GT(shot.vel.x, 9);
    EXPECT_LE(std::abs(std::atan2(shot.vel.y, shot.vel.x)), 0.2);
    // Exact equality works because the start is 0 and adding a velocity to 0 does not round. The
    // usual lead of 32 is dropped, as there is no direction to apply it in.
    EXPECT_EQ(shot.pos.x, shot.vel.x) << "started at the player's centre";
    EXPECT_EQ(shot.pos.y, shot.vel.y);
}

TEST_F(Weapons, NoShotDuringTheFloorFreeze) {
    struct Case { int t; bool fires; };  // t = frame - floorStartFrame of the click
    for (const Case c : {Case{1, false}, Case{30, false}, Case{60, false}, Case{61, true}}) {
        // Every case starts from a reset game, so neither a live shot nor the floor's start frame
        // carries over.
        resetGame(game);
        setUpFloor(game);
        input.pointAtWorld(200, 100);
        // The click belongs to the update after these, so t - 1 updates come first; for t = 1 that
        // is none.
        input.run(game, c.t - 1);
        input.click(SDL_BUTTON_LEFT);
        input.run(game);
        ASSERT_EQ(game.frame - intVar(CommonSlot::floorStartFrame), c.t);
        EXPECT_EQ(liveAttacks(), c.fires ? 1 : 0) << "t " << c.t;
        EXPECT_EQ(intVar(CommonSlot::shotFired), c.fires ? 1 : 0) << "t " << c.t;
        input.run(game);
    }
}

TEST_F(Weapons, NoShotAtAllWithEveryAttackSlotBusy) {
    for (Attack& attack : game.attacks) {
        attack.alive = true;
        attack.type = Attack::Type::orbit;
        attack.age = 100;
        // The centre is well inside the view, so no orbit retires and frees its slot during the
        // update.
        attack.pos = {0, 0};
    }
    // Kept to show that a refused shot draws no random numbers and so leaves the later sequence as
    // it was.
    const quillon::Generator before = game.rng;
    // Silences every channel first, so that a sound found playing afterwards must come from this
    // update.
    Mix_HaltChannel(-1);
    input.pointAtWorld(50, 50);
    input.click(SDL_BUTTON_LEFT);
    input.run(game);
    EXPECT_EQ(intVar(CommonSlot::shotFired), 0);
    EXPECT_TRUE(game.rng == before);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(Weapons, SpecialWithThreeFreeSlotsLaunchesThreeNumberedOrbits) {
    setUpFloor(game);
    variables.common[CommonSlot::shiratakiCount] = std::int32_t{13};
    for (Attack& attack : game.attacks) {
        attack.alive = true;
        attack.type = Attack::Type::orbit;
        attack.age = 100;
    }
    const int freeSlots[] = {5, 50, 99};
    for (const int i : freeSlots) game.attacks[i].alive = false;
    game.units[0].pos = {10, 20};
    // This click falls in the first update of the floor freeze: the special is allowed where a
    // shot is refused.
    input.click(SDL_BUTTON_RIGHT);
    input.run(game);

    // The full price of ten is paid, 13 - 10 = 3, although only three orbits find a slot.
    EXPECT_EQ(intVar(CommonSlot::shiratakiCount), 3);
    EXPECT_EQ(intVar(CommonSlot::specialFrame), game.frame);
    for (int k = 0; k < 3; ++k) {
        const Attack& orbit = game.attacks[freeSlots[k]];
        EXPECT_TRUE(orbit.alive);
        EXPECT_EQ(orbit.type, Attack::Type::orbit);
        // Orbits are numbered in launch order and not by slot, so slot 50 holds number 1.
        EXPECT_EQ(orbit.param[0], k);
        EXPECT_EQ(orbit.age, 1);
    }
    EXPECT_TRUE(variables.actor[slot::blackRing].visible);
    EXPECT_EQ(variables.actor[slot::blackRing].scale.x, 0) << "the ring opens from nothing";
}

TEST_F(Weapons, RightClickWithoutTenShiratakiOnlyBeeps) {
    setUpFloor(game);
    variables.common[CommonSlot::shiratakiCount] = std::int32_t{9};
    input.click(SDL_BUTTON_RIGHT);
    input.run(game);
    EXPECT_EQ(intVar(CommonSlot::shiratakiCount), 9);
    // One short of the price, the click spends nothing and leaves the recorded frame as it was.
    EXPECT_EQ(intVar(CommonSlot::specialFrame), -1000);
}

TEST_F(Weapons, OrbitsCircleThenFlyOutAndRetireBeyondTheView) {
    fireSpecial(game);
    // Runs 59 steps, the last ones in which the orbits circle.
    for (int age = 1; age < 60; ++age) attackStep(game);
    for (int k = 0; k < 8; ++k) {
        const Attack& orbit = game.attacks[k];
        EXPECT_NEAR(std::hypot(orbit.pos.x, orbit.pos.y), 64, 16) << k;
    }
    attackStep(game);  // age 60: flung out at 12 per update
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(std::hypot(game.attacks[k].vel.x, game.attacks[k].vel.y), 12, 1e-9);
    int updates = 60;
    // The limit ends the loop if an orbit never retires. At 12 per update, the 336 units from
    // radius 64 to 400 take only 28 updates.
    while (game.attacks[0].alive && updates < 200) {
        attackStep(game);
        ++updates;
    }
    EXPECT_FALSE(game.attacks[0].alive);
    EXPECT_GT(std::abs(game.attacks[0].pos.x), 400 - 12) << "retired only outside the 800 x 600 box";
}

TEST_F(Weapons, BlackRingSnapsOpenCreepsThenBurstsAndFades) {
    game.frame = 500;
    variables.common[CommonSlot::specialFrame] = game.frame;
    const quillon::system::Actor& ring = variables.actor[slot::blackRing];
    struct Expect { int t; double width; double alpha; bool visible; };
    // The width grows by 32 per update up to 7 * 32 = 224, by 1 up to 276, and after update 60 by
    // 48: 276 + 59 * 48 = 3108. Alpha falls to (120 - t) / 180 once the burst starts, and at 120
    // the ring is hidden with its last size and alpha kept.
    const Expect script[] = {{0, 0, 1, true}, {7, 224, 1, true}, {8, 225, 1, true}, {59, 276, 1, true},
                             {60, 276, 1, true}, {61, 324, 59 / 180.0, true}, {119, 3108, 1 / 180.0, true},
                             {120, 3108, 1 / 180.0, false}};
    int t = 0;
    for (const Expect& e : script) {
        // t runs on across the entries, so the step sees each frame from 500 to 620 once and in
        // order, not only the listed ones.
        for (; t <= e.t; ++t) {
            game.frame = 500 + t;
            blackRingStep(game);
        }
        EXPECT_EQ(ring.scale.x, e.width) << "t " << e.t;
        EXPECT_EQ(ring.scale.y, e.width) << "t " << e.t;
        EXPECT_NEAR(ring.color.a, e.alpha, 1e-12) << "t " << e.t;
        EXPECT_EQ(ring.visible, e.visible) << "t " << e.t;
    }
}

}  // namespace
