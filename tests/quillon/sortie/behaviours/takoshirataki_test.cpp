// Takoshirataki: wandering, the wall in front of a moonbeast, the flanking of released ones, pickups.
#include <cmath>

#include <gtest/gtest.h>

#include "quillon/sortie/behaviours/aim.hpp"
#include "quillon/sortie/behaviours/takoshirataki.hpp"
#include "support/unit_world.hpp"

namespace {

using namespace quillon;
using namespace quillon::sortie;

class Takoshirataki : public behaviourtest::UnitWorld {};

TEST_F(Takoshirataki, AloneItPicksAHeadingAtOnceAndAgainAfterItsPeriodOrABounce) {
    const int i = place(Type::takoshirataki, 100, 50);
    Generator expected = game().rng;
    const double place = 16 * uniformInt(-2, 3, expected);
    const double heading = uniformReal(-pi, pi, expected);
    const double renewAt = 1 + uniformInt(30, 180, expected);
    update();
    EXPECT_EQ(takoshiratakiLeader(unit(i)), -1);
    EXPECT_EQ(takoshiratakiWallOffset(unit(i)), place);
    EXPECT_EQ(takoshiratakiHeading(unit(i)), heading);
    EXPECT_EQ(takoshiratakiHeadingUntil(unit(i)), renewAt);
    EXPECT_NEAR(std::hypot(unit(i).vel.x, unit(i).vel.y), 0.1, 1e-12);
    EXPECT_NEAR(std::atan2(unit(i).vel.y, unit(i).vel.x), heading, 1e-9);

    // The heading holds up to and including age renewAt, and is redrawn in the update after. The
    // unit is held in the middle so that no bounce renews it early.
    for (int frame = 1; frame < renewAt; ++frame) {
        unit(i).pos = {100, 50};
        update();
    }
    EXPECT_EQ(unit(i).age, renewAt);
    EXPECT_EQ(takoshiratakiHeading(unit(i)), heading);
    update();
    EXPECT_NE(takoshiratakiHeading(unit(i)), heading);
    EXPECT_GE(takoshiratakiHeadingUntil(unit(i)), unit(i).age + 30);
    EXPECT_LT(takoshiratakiHeadingUntil(unit(i)), unit(i).age + 180);

    // Pushed back from the right edge: a new heading at once, though its period is not over.
    const double before = takoshiratakiHeading(unit(i));
    unit(i).pos.x = 300;
    unit(i).vel.x = 1;
    Generator bounce = game().rng;
    const double bounceHeading = uniformReal(-pi, pi, bounce);
    update();
    EXPECT_NE(takoshiratakiHeading(unit(i)), before);
    EXPECT_EQ(takoshiratakiHeading(unit(i)), bounceHeading);
}

TEST_F(Takoshirataki, EasyModeWandersAtHalfTheAcceleration) {
    game().easyMode = true;
    const int i = place(Type::takoshirataki, 100, 50);
    update();
    EXPECT_NEAR(std::hypot(unit(i).vel.x, unit(i).vel.y), 0.05, 1e-12);
}

// The goal of a follower: 32 in front of its leader towards the player, shifted sideways by its wall offset.
Vec2 wallPlace(const GameState& game, const Unit& follower, const Unit& leader) {
    const Vec2 front = unitVector(game.units[0].pos - leader.pos);
    const Vec2 across = direction(angleOf(front) + pi / 2);
    return {leader.pos.x + 32 * front.x + takoshiratakiWallOffset(follower) * across.x,
            leader.pos.y + 32 * front.y + takoshiratakiWallOffset(follower) * across.y};
}

TEST_F(Takoshirataki, FiveFollowersLineUpThirtyTwoPixelsInFrontOfTheirMoonbeast) {
    int followers[5];
    for (int k = 0; k < 5; ++k) followers[k] = place(Type::takoshirataki, -200 + 30 * k, 150 - 20 * k);
    const Vec2 leaderAt{-150, -150};
    const int leader = place(Type::moonbeast, leaderAt.x, leaderAt.y);
    for (int frame = 0; frame < 600; ++frame) {
        update();
        unit(leader).pos = leaderAt;  // held still so the wall can settle
        unit(leader).vel = {0, 0};
    }
    for (const int f : followers) {
        SCOPED_TRACE(f);
        EXPECT_EQ(takoshiratakiLeader(unit(f)), leader);
        EXPECT_EQ(takoshiratakiReleased(unit(f)), 0);
        const double offset = takoshiratakiWallOffset(unit(f));
        EXPECT_TRUE(offset == -32 || offset == -16 || offset == 0 || offset == 16 || offset == 32) << offset;
        const Vec2 goal = wallPlace(game(), unit(f), unit(leader));
        EXPECT_NEAR(unit(f).pos.x, goal.x, 2.0);
        EXPECT_NEAR(unit(f).pos.y, goal.y, 2.0);
    }
}

TEST_F(Takoshirataki, KeepsItsLeaderWhileItLivesThenTakesTheNearestOrWanders) {
    const int i = place(Type::takoshirataki, 0, 100);
    const int far = place(Type::moonbeast, 200, 100);
    const int near = place(Type::moonbeast, 50, 100);
    update();
    EXPECT_EQ(takoshiratakiLeader(unit(i)), near);
    unit(far).pos = {10, 100};  // now nearer, but the leader is kept
    update();
    EXPECT_EQ(takoshiratakiLeader(unit(i)), near);
    unit(near).alive = false;
    update();
    EXPECT_EQ(takoshiratakiLeader(unit(i)), far);
    unit(far).alive = false;
    update();
    EXPECT_EQ(takoshiratakiLeader(unit(i)), -1);
}

TEST_F(Takoshirataki, ShotItLeavesAPickupCarriedByTheBlowAndAnOrbitFliesOn) {
    const int i = place(Type::takoshirataki, 100, 100);
    update();
    unit(i).vel = {1, 0};
    takoshiratakiHeadingUntil(unit(i)) = 1000;  // no new heading this time
    const double heading = takoshiratakiHeading(unit(i));
    Attack& orbit = attackAt({100, 100}, Attack::Type::orbit, {0, 5});
    const int left = common(CommonSlot::monstersLeft);
    behave(updateTakoshirataki, i, slotOf(orbit));
    EXPECT_TRUE(unit(i).alive);
    EXPECT_EQ(unit(i).type, Type::shirataki);
    EXPECT_TRUE(orbit.alive);
    EXPECT_TRUE(game().corpses[i].alive);
    EXPECT_EQ(common(CommonSlot::score), 100);
    EXPECT_EQ(common(CommonSlot::monstersLeft), left - 1);
    EXPECT_NEAR(unit(i).vel.x, 0.95 + 0.1 * std::cos(heading), 1e-12);
    EXPECT_NEAR(unit(i).vel.y, 0.1 * std::sin(heading) + 5, 1e-12);
}

TEST_F(Takoshirataki, EasyModeHalvesTheDefeatButNotThePickup) {
    game().easyMode = true;
    place(Type::ghoul, 250, 150);  // keeps the floor from being cleared
    const int i = place(Type::takoshirataki, 100, 0);
    update();
    Attack& shot = attackAt({100, 0});
    behave(updateTakoshirataki, i, slotOf(shot));
    EXPECT_FALSE(shot.alive);
    EXPECT_EQ(common(CommonSlot::score), 50);
    unit(i).pos = {4, 4};
    unit(i).vel = {0, 0};
    update();
    EXPECT_FALSE(unit(i).alive);
    EXPECT_EQ(common(CommonSlot::score), 150);
    EXPECT_EQ(common(CommonSlot::shiratakiCount), 1);
}

TEST_F(Takoshirataki, PickupsFlyToThePlayerOnlyOnceTheFloorIsCleared) {
    const int i = place(Type::takoshirataki, 200, 0);
    unit(i).type = Type::shirataki;
    setCommon(CommonSlot::monstersLeft, 1);
    update();
    EXPECT_EQ(unit(i).vel.x, 0);
    setCommon(CommonSlot::monstersLeft, 0);
    update();
    EXPECT_NEAR(unit(i).vel.x, -1, 1e-12);
    update();
    EXPECT_NEAR(unit(i).vel.x, -1.95, 1e-12);
}

TEST_F(Takoshirataki, NeverTakesANanVelocityOnItsGoalOrWithItsLeaderOnThePlayer) {
    const int i = place(Type::takoshirataki, 50, 50);
    const int leader = place(Type::moonbeast, 0, -100);
    update();
    // Exactly on its place in the wall: the way to the goal has no direction.
    takoshiratakiWallOffset(unit(i)) = 0;
    unit(leader).pos = {0, -100};
    unit(i).pos = {0, -68};
    unit(i).vel = {0.5, 0};
    behave(updateTakoshirataki, i);
    EXPECT_EQ(unit(i).vel.x, 0.5 * 0.95);
    EXPECT_EQ(unit(i).vel.y, 0);
    // The leader on the player: no front to stand in.
    unit(leader).pos = game().units[0].pos;
    behave(updateTakoshirataki, i);
    EXPECT_TRUE(finite(unit(i).vel));
}

}  // namespace
