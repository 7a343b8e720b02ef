// Shantak: take-offs on the ground, the flight's speed limit and steering, attacks passing under it.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "quillon/sortie/behaviours/aim.hpp"
#include "support/unit_world.hpp"

namespace {

using namespace quillon;
using namespace quillon::sortie;

class Shantak : public behaviourtest::UnitWorld {};

TEST_F(Shantak, OnTheGroundOnlyAShotAimedWithin30DegreesMakesItDodgeSideways) {
    struct Case {
        double degrees;
        bool dodges;
    };
    for (const Case c : {Case{0, true}, Case{29, true}, Case{-29, true}, Case{31, false}, Case{-31, false},
                         Case{180, false}}) {
        SCOPED_TRACE(c.degrees);
        SetUp();
        const int i = place(Type::shantak, 150, 0);
        aimOff(unit(i).pos, c.degrees);
        updateAfterShot();
        if (c.dodges) {
            EXPECT_EQ(unit(i).vz, 4);
            EXPECT_EQ(unit(i).z, 4);
            EXPECT_EQ(unit(i).param[0], 0);
            // Across the line to the player: angle(d) + 90 degrees, d pointing to -x.
            EXPECT_NEAR(unit(i).vel.x, 0, 1e-9);
            EXPECT_NEAR(unit(i).vel.y, -3, 1e-9);
        } else {
            EXPECT_EQ(unit(i).z, 0);
            EXPECT_EQ(unit(i).param[0], 1);
        }
    }
}

TEST_F(Shantak, BehindThePlayersBackForMoreThan120FramesItAttacks) {
    const int i = place(Type::shantak, 150, 0);
    game().cursor = {-100, 10};  // within 30 degrees of straight away from it
    update(120);
    EXPECT_EQ(unit(i).z, 0);
    EXPECT_EQ(unit(i).param[0], 120);
    update();
    EXPECT_EQ(unit(i).vz, 1);
    EXPECT_EQ(unit(i).param[0], 0);
    EXPECT_NEAR(unit(i).vel.x, -4, 1e-9);

    SetUp();
    const int j = place(Type::shantak, 150, 0);
    game().cursor = {-100, 100};  // 45 degrees off: it stays
    update(200);
    EXPECT_EQ(unit(j).z, 0);
}

TEST_F(Shantak, ShotsPassUnderItInTheAirButHitInTheFrameOfItsTakeOff) {
    const int i = place(Type::shantak, 150, 0);
    place(Type::ghoul, -250, -200);
    update();
    Attack& shot = attackAt({150, 0});
    const int hit = slotOf(shot);
    unit(i).z = 35;
    behave(updateShantak, i, hit);
    EXPECT_TRUE(unit(i).alive);
    EXPECT_TRUE(shot.alive);

    unit(i).z = 0;
    unit(i).vz = 0;
    aimOff(unit(i).pos, 0);
    setCommon(CommonSlot::shotFired, 1);
    behave(updateShantak, i, hit);
    EXPECT_EQ(unit(i).vz, 4);  // it took off, but z is still 0 until the unit moves
    EXPECT_FALSE(unit(i).alive);
    EXPECT_EQ(common(CommonSlot::score), 1000);
}

TEST_F(Shantak, FlightSpeedIsCutTo8AndSteeringKeepsIt) {
    const int i = place(Type::shantak, 150, 0);
    update();
    unit(i).age = 11;  // not a tenth frame: it steers
    unit(i).z = 35;
    unit(i).vel = {0, 20};
    game().cursor = {0, 100};  // aimed elsewhere
    behave(updateShantak, i);
    EXPECT_NEAR(std::hypot(unit(i).vel.x, unit(i).vel.y), 8, 1e-9);
    // Heading up with the player to its left: turned 5 degrees towards it.
    EXPECT_NEAR(std::atan2(unit(i).vel.y, unit(i).vel.x), pi / 2 + 5 * pi / 180, 1e-9);
}

TEST_F(Shantak, AirDodgeReplacesTheVelocity) {
    const int i = place(Type::shantak, 150, 0);
    update();
    unit(i).age = 11;
    unit(i).z = 35;
    unit(i).vel = {-5, 0};
    aimOff(unit(i).pos, 0);
    setCommon(CommonSlot::shotFired, 1);
    behave(updateShantak, i);
    // 10 across the line to the player, then the steering turn of 5 degrees one way or the other.
    EXPECT_NEAR(std::hypot(unit(i).vel.x, unit(i).vel.y), 10, 1e-9);
}

TEST_F(Shantak, ShotAtAgainAndAgainItFliesAndStaysFinite) {
    const int i = place(Type::shantak, 250, 150);
    setCommon(CommonSlot::damageCooldown, 100000);  // lets it pass through the player
    int framesFlown = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        aimOff(unit(i).pos, 0);
        if (frame % 45 == 0) {
            updateAfterShot();
        } else {
            update();
        }
        if (unit(i).z > 0) ++framesFlown;
        ASSERT_TRUE(finite(unit(i).vel)) << frame;
        ASSERT_TRUE(finite(unit(i).pos)) << frame;
        ASSERT_TRUE(std::isfinite(unit(i).z)) << frame;
    }
    EXPECT_GT(framesFlown, 300);
}

TEST_F(Shantak, FlyingRightOverThePlayerKeepsAFiniteVelocity) {
    const int i = place(Type::shantak, 0, 0);
    setCommon(CommonSlot::damageCooldown, 1000);
    update();
    unit(i).pos = game().units[0].pos;
    unit(i).z = 35;
    unit(i).vel = {1, 1};
    for (const int age : {20, 21}) {  // a tenth frame, then a steering one
        unit(i).age = age;
        behave(updateShantak, i);
        EXPECT_TRUE(finite(unit(i).vel)) << age;
    }
}

}  // namespace
