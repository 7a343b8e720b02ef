// The unit, corpse and input steps: freezing, bouncing, blinking, sprites, shadows and tumbling corpses.
#include <SDL/SDL_keysym.h>
#include <gtest/gtest.h>

#include <cmath>

#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/floors.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/units.hpp"
#include "quillon/system/variables.hpp"
#include "support/game_fixture.hpp"

namespace {

using namespace quillon::sortie;
using quillon::intVar;
using quillon::system::Actor;
using quillon::system::variables;

using Units = testsupport::GameTest;

// Drives the game in two ways and reads the outcome from the unit records and the global actor
// table. Some tests send input through whole updates; others call unitStep or corpseStep alone, so
// that no other step touches the values they compare. Unit n is drawn by actor unitSprite + n and
// its shadow by shadow + n, and corpse n has its own actor in the same manner, so each test writes
// a record and then looks up the actor at the matching offset.
TEST_F(Units, PlacedMonstersNeitherAgeNorMoveDuringTheFreeze) {
    setUpFloor(game);
    const Vec2 start = game.units[1].pos;
    // With the velocity at zero, no leftover speed can move the monster, so a changed position
    // would show that something ran during the freeze.
    game.units[1].vel = {0, 0};
    input.run(game, 60);
    EXPECT_EQ(game.units[1].age, 0);
    EXPECT_EQ(game.units[1].pos.x, start.x);
    EXPECT_EQ(game.units[1].pos.y, start.y);
    EXPECT_TRUE(variables.actor[slot::unitSprite + 1].visible);
    // Update 61 is the first one after the freeze, so the age goes from 0 to 1 here.
    input.run(game);
    EXPECT_EQ(game.units[1].age, 1) << "age 1 in the first update that runs its behaviour";
}

TEST_F(Units, WalkingFramesCycleEveryFourUpdatesOutOfStepBySlot) {
    setUpFloor(game);
    // Eight updates lie well inside the 60 frozen ones: the walking picture goes on changing while
    // the unit's age stands still.
    for (int n = 0; n < 8; ++n) {
        input.run(game);
        for (const int i : {1, 2, 5}) {
            // Adding the slot number shifts the moment of change. At frame 8, slots 1 and 2 give 9
            // / 4 and 10 / 4, both cell 2, while slot 5 gives 13 / 4, cell 3.
            const int expected = sheet::walkFrame(static_cast<int>(game.units[i].type), ((game.frame + i) / 4) % 4);
            EXPECT_EQ(variables.actor[slot::unitSprite + i].pic.num, expected);
        }
    }
}

TEST_F(Units, PlayerBouncesOffTheFieldEdges) {
    Unit& player = game.units[0];
    player.pos = {300, -230};
    player.vel = {2, -3};
    unitStep(game);
    EXPECT_EQ(player.vel.x, -2);
    EXPECT_EQ(player.vel.y, 3);
    // The position is first put back on the edge and then moved by the reversed velocity: from 300
    // to 296 to 294, and from -230 to -224 to -221.
    EXPECT_EQ(player.pos.x, 296 - 2);
    EXPECT_EQ(player.pos.y, -224 + 3);
}

TEST_F(Units, HurtPlayerBlinksFourOnFourOff) {
    game.frame = 1000;
    changeLife(game, 1);
    std::string seen;
    // The cooldown covers 60 of the updates, fifteen groups of four; the sprite shows while
    // cooldown / 4 is even (59 / 4 = 14) and hides while it is odd (55 / 4 = 13). The last four
    // updates check that it stays on.
    for (int n = 0; n < 64; ++n) {
        input.run(game);
        seen += variables.actor[slot::unitSprite].visible ? 'x' : '.';
    }
    // cooldown 59..56 shown, 55..52 hidden, ..., 3..0 shown, then shown for good
    EXPECT_EQ(seen, "xxxx....xxxx....xxxx....xxxx....xxxx....xxxx....xxxx....xxxxxxxx");
}

TEST_F(Units, SpriteAndShadowSizesFollowKindAndHeight) {
    struct Case { Unit::Type type; double z; double size; double shadow; };
    const Case cases[] = {
        {Unit::Type::gug, 0, 48, 48},
        {Unit::Type::ghoul, 0, 16, 16},
        {Unit::Type::ghoul, 100, 16, 8},  // a kind whose behaviour leaves z alone
        {Unit::Type::gug, 100, 48, 24},
    };
    for (const Case& c : cases) {
        Unit& unit = game.units[7];
        // A fresh record for each case keeps age, velocity and facing of the case before out of
        // the result.
        unit = Unit{};
        unit.type = c.type;
        unit.alive = true;
        unit.pos = {-200, -150};
        unit.z = c.z;
        unitStep(game);
        const Actor& sprite = variables.actor[slot::unitSprite + 7];
        const Actor& shadow = variables.actor[slot::shadow + 7];
        // The sign of the width carries the facing, so only its magnitude is the size.
        EXPECT_EQ(std::abs(sprite.scale.x), c.size);
        EXPECT_EQ(sprite.scale.y, c.size);
        // Both heights are read back after the step, so the check holds even for a kind that moves
        // itself in its first update.
        EXPECT_EQ(sprite.position.y, unit.pos.y + unit.z);
        EXPECT_EQ(sprite.centerpoint, quillon::BasePoint::bottom);
        EXPECT_DOUBLE_EQ(std::abs(shadow.scale.x), c.shadow);
        EXPECT_DOUBLE_EQ(shadow.scale.y, c.shadow);
        // The shadow ignores z and stays on the ground: a ghoul at z 100 is drawn 102 above its
        // shadow.
        EXPECT_EQ(shadow.position.y, unit.pos.y - 2);
        EXPECT_TRUE(shadow.visible);
    }
}

TEST_F(Units, ForkIsCentredAndTurnedAlongItsFlight) {
    Unit& fork = game.units[8];
    fork = Unit{};
    fork.type = Unit::Type::fork;
    fork.alive = true;
    fork.pos = {-200, -150};
    fork.vel = {0, 3};
    // A cleared record holds NaN in its parameters, so this one gets a number before the step
    // runs.
    fork.param[0] = 0;
    unitStep(game);
    const Actor& sprite = variables.actor[slot::unitSprite + 8];
    EXPECT_EQ(sprite.centerpoint, quillon::BasePoint::center);
    // Positive rolls turn clockwise, so flying straight up, at velocity (0, 3), is a roll of -90
    // from a picture that points right.
    EXPECT_NEAR(sprite.roll.z, -90, 1e-9);
    EXPECT_EQ(sprite.position.y, fork.pos.y + 8);
}

TEST_F(Units, CorpsesTumbleUnderGravity) {
    Unit& corpse = game.corpses[4];
    corpse.alive = true;
    corpse.type = Unit::Type::gug;
    corpse.pos = {0, 0};
    corpse.vel = {1, 3};
    corpse.facingRight = true;
    corpseStep(game);
    const Actor& sprite = variables.actor[slot::corpse + 4];
    EXPECT_TRUE(sprite.visible);
    EXPECT_EQ(corpse.pos.x, 1);
    EXPECT_EQ(corpse.pos.y, 3);
    // Gravity and drag act after the move: the corpse rises by the full 3, and only then does its
    // speed become 2.5 * 0.98 = 2.45. The sideways speed has no drag.
    EXPECT_DOUBLE_EQ(corpse.vel.y, (3 - 0.5) * 0.98);
    EXPECT_EQ(corpse.vel.x, 1);
    // A right-facing corpse has a negative width, which mirrors the picture.
    EXPECT_EQ(sprite.scale.x, -48);
    EXPECT_EQ(sprite.pic.num, sheet::corpseCell(5));
    EXPECT_EQ(sprite.roll.z, corpse.age * 30.0);
    EXPECT_FALSE(variables.actor[slot::corpse + 5].visible);
}

TEST_F(Units, HeldKeysSettleAtFourPerUpdate) {
    input.holdKey(SDLK_d);
    input.holdKey(SDLK_w);
    // The two axes settle independently, so a diagonal is not slowed down. 4 * 0.6^30 is about
    // 9e-7, inside the tolerance of 1e-5.
    input.run(game, 30);  // 0.6^30 of the start is left; the top edge is not reached yet
    EXPECT_NEAR(game.units[0].vel.x, 4, 1e-5);
    EXPECT_NEAR(game.units[0].vel.y, 4, 1e-5);
    EXPECT_TRUE(game.units[0].facingRight);
    input.releaseKey(SDLK_d);
    input.holdKey(SDLK_a);
    input.run(game);
    EXPECT_FALSE(game.units[0].facingRight);
}

TEST_F(Units, AimBeamPointsFromThePlayerToTheCursor) {
    struct Case { double x, y, roll; };
    // Roll 0 is straight up and grows clockwise, as atan2(x, y) in degrees does: (-100, -100)
    // gives -135. No key is held, so the player stays at the origin.
    for (const Case c : {Case{0, 100, 0}, Case{100, 0, 90}, Case{-100, 0, -90}, Case{0, -100, 180},
                         Case{-100, -100, -135}}) {
        input.pointAtWorld(c.x, c.y);
        input.run(game);
        EXPECT_NEAR(variables.actor[slot::aimBeam].roll.z, c.roll, 1e-9) << c.x << "," << c.y;
        // The crosshair is placed in screen coordinates, whose origin is a corner, while the
        // world's is the centre of the 640 x 480 view: (-100, -100) becomes (220, 140).
        EXPECT_EQ(variables.actor[slot::crosshair].position.x, c.x + 320);
        EXPECT_EQ(variables.actor[slot::crosshair].position.y, c.y + 240);
    }
}

}  // namespace
