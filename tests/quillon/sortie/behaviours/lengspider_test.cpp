// Leng spider: its waits, the early jump on a shot, the hop, and attacks passing under it in the air.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "quillon/sortie/behaviours/aim.hpp"
#include "support/unit_world.hpp"

namespace {

using namespace quillon;
using namespace quillon::sortie;

class LengSpider : public behaviourtest::UnitWorld {
protected:
    // Runs spider i through its first hop; returns the age at which it landed.
    static int firstLanding(int i) {
        while (unit(i).z == 0) update();
        while (unit(i).z != 0) update();
        return unit(i).age;
    }
};

TEST_F(LengSpider, FirstWaitIs30To59FramesFromAge1) {
    constexpr int count = 40;
    int spiders[count];
    for (int k = 0; k < count; ++k) spiders[k] = place(Type::lengSpider, -280 + 14 * k, 150);
    update();
    int wait[count];
    for (int k = 0; k < count; ++k) {
        wait[k] = static_cast<int>(unit(spiders[k]).param[0]);
        EXPECT_GE(wait[k], 30);
        EXPECT_LE(wait[k], 59);
        EXPECT_EQ(unit(spiders[k]).param[1], 1);
    }
    EXPECT_LT(*std::min_element(wait, wait + count), 40);  // the draws spread over the range
    EXPECT_GT(*std::max_element(wait, wait + count), 50);

    // Each one takes off in the update after age 1 + its wait.
    int jumpAge[count] = {};
    for (int frame = 2; frame <= 70; ++frame) {
        update();
        for (int k = 0; k < count; ++k) {
            if (jumpAge[k] == 0 && unit(spiders[k]).vz > 0) jumpAge[k] = unit(spiders[k]).age;
        }
    }
    for (int k = 0; k < count; ++k) EXPECT_EQ(jumpAge[k], wait[k] + 2) << k;
}

TEST_F(LengSpider, AShotMakesItJumpInTheNextUpdateFaster) {
    const int i = place(Type::lengSpider, 200, 0);
    update(3);
    EXPECT_EQ(unit(i).z, 0);
    updateAfterShot();
    EXPECT_GT(unit(i).z, 0);
    EXPECT_EQ(unit(i).param[0], 2147483647);
    // Towards the player at 6, give or take the random half pixel on each axis.
    EXPECT_NEAR(unit(i).vel.x, -6, 0.5);
    EXPECT_NEAR(unit(i).vel.y, 0, 0.5);
    // 200 pixels away: vz = 200 / 20 = 10, give or take half.
    EXPECT_NEAR(unit(i).vz, 10, 0.5);
}

TEST_F(LengSpider, TimedHopIsSlowerThanTheShotJumpAndLastsAbout35Frames) {
    const int i = place(Type::lengSpider, 200, 0);
    update();
    const int waitOver = static_cast<int>(unit(i).param[0]) + 2;
    update(waitOver - 1);
    ASSERT_GT(unit(i).z, 0);
    EXPECT_NEAR(std::hypot(unit(i).vel.x, unit(i).vel.y), 5, 0.75);
    int airborne = 1;
    while (unit(i).z > 0 && airborne < 100) {
        update();
        ++airborne;
    }
    EXPECT_NEAR(airborne, 35, 2);
}

TEST_F(LengSpider, AfterLandingItWaits30To119OrAShotStartsItAtOnce) {
    const int i = place(Type::lengSpider, 200, 0);
    const int landed = firstLanding(i);
    EXPECT_EQ(unit(i).param[1], landed);
    EXPECT_GE(unit(i).param[0], 30);
    EXPECT_LT(unit(i).param[0], 120);
    updateAfterShot();
    EXPECT_GT(unit(i).z, 0);
}

TEST_F(LengSpider, InEasyModeAShotOnlyStartsItSixtyUpdatesAfterLanding) {
    game().easyMode = true;
    const int i = place(Type::lengSpider, 200, 0);
    const int landed = firstLanding(i);
    EXPECT_GE(unit(i).param[0], 150);
    EXPECT_LT(unit(i).param[0], 240);
    update(4);
    updateAfterShot();  // 5 updates after landing
    EXPECT_EQ(unit(i).z, 0);
    update(landed + 59 - unit(i).age);
    const Vec2 d = unitVector(game().units[0].pos - unit(i).pos);
    updateAfterShot();  // 60 updates after landing
    EXPECT_GT(unit(i).z, 0);
    EXPECT_NEAR(unit(i).vel.x, 3 * d.x, 0.5);
    EXPECT_NEAR(unit(i).vel.y, 3 * d.y, 0.5);
}

TEST_F(LengSpider, AttacksPassUnderItInTheAirAndHitItOnTheGround) {
    const int i = place(Type::lengSpider, 100, 100);
    place(Type::ghoul, -250, -200);
    update();
    unit(i).z = 20;
    Attack& shot = attackAt({100, 100});
    behave(updateLengSpider, i, slotOf(shot));
    EXPECT_TRUE(unit(i).alive);
    EXPECT_TRUE(shot.alive);

    unit(i).z = 0;
    unit(i).vz = 0;
    behave(updateLengSpider, i, slotOf(shot));
    EXPECT_FALSE(unit(i).alive);
    EXPECT_FALSE(shot.alive);
    EXPECT_EQ(common(CommonSlot::score), 800);
}

TEST_F(LengSpider, HurtsOnlyBelowHeight8) {
    const int i = place(Type::lengSpider, 100, 0);
    update();  // age 1: the wait is not over
    unit(i).pos = {3, 0};
    unit(i).z = 9;
    unit(i).vz = 0.7;  // gravity leaves 0.1: still rising, no landing
    behave(updateLengSpider, i);
    EXPECT_EQ(common(CommonSlot::life), 3);
    unit(i).z = 7;
    unit(i).vz = 0.7;
    behave(updateLengSpider, i);
    EXPECT_EQ(common(CommonSlot::life), 2);
}

TEST_F(LengSpider, JumpingFromRightUnderThePlayerKeepsAFiniteVelocity) {
    const int i = place(Type::lengSpider, 0, 0);
    setCommon(CommonSlot::damageCooldown, 1000);
    update();
    unit(i).pos = game().units[0].pos;
    updateAfterShot();
    EXPECT_TRUE(finite(unit(i).vel));
    EXPECT_TRUE(finite(unit(i).pos));
    EXPECT_LE(std::abs(unit(i).vel.x), 0.5);
}

}  // namespace
