// The gug: hit points, stopped attacks, lunges and its knock-back.
#include <cmath>

#include "support/unit_world.hpp"

namespace behaviourtest {
namespace {

using quillon::sortie::damageCooldown;
using quillon::sortie::life;
using quillon::sortie::monstersLeft;
using quillon::sortie::score;

using GugTest = UnitWorld;

TEST_F(GugTest, TakesItsHitPointsAndStopsEveryAttackUntilTheLast) {
    struct Case { bool easy; int hits; int points; };
    for (const Case c : {Case{false, 8, 2000}, Case{true, 4, 1000}}) {
        SetUp();
        game().easyMode = c.easy;
        const int gug = place(Unit::Type::gug, 150, 100);
        setCommon(monstersLeft, 5);
        for (int hit = 1; hit <= c.hits; ++hit) {
            // Orbit attacks fly on through other monsters, but not through a gug's hide.
            const auto type = hit % 2 == 0 ? Attack::Type::orbit : Attack::Type::shot;
            const Attack& attack = attackAt(game().units[gug].pos, type);
            act(gug);
            if (hit < c.hits) {
                EXPECT_FALSE(attack.alive) << "hit " << hit;
                EXPECT_TRUE(game().units[gug].alive) << "hit " << hit;
                EXPECT_EQ(game().units[gug].param[0], c.hits - hit);
            }
        }
        EXPECT_FALSE(game().units[gug].alive);
        EXPECT_EQ(common(score), c.points);
        EXPECT_EQ(common(monstersLeft), 4);
    }
}

TEST_F(GugTest, LungesEveryFortyUpdatesAboutSixtyPixels) {
    const int gug = place(Unit::Type::gug, 200, 0);
    update(39);
    EXPECT_EQ(game().units[gug].pos.x, 200);
    update(1);
    EXPECT_DOUBLE_EQ(game().units[gug].pos.x, 170);
    update(39);
    EXPECT_NEAR(game().units[gug].pos.x, 140, 1e-6);
    update(1);
    EXPECT_EQ(game().units[gug].age, 80);
    EXPECT_NEAR(game().units[gug].pos.x, 110, 1e-6);
}

TEST_F(GugTest, ContactThrowsThePlayerAwayAndCostsALife) {
    struct Case { Vec2 gugAt; Vec2 gugVel; Vec2 playerVel; };
    const Case cases[] = {
        {{10, 0}, {0, 0}, {-40, 0}},
        {{0, -15}, {2, 0}, {9 * 2 * 0.5, 40}},  // damped to 1 before the throw adds 9 times it
        // Exactly on the player the direction is undefined: only the gug's velocity throws.
        {{0, 0}, {4, 0}, {9 * 4 * 0.5, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        const int gug = place(Unit::Type::gug, c.gugAt.x, c.gugAt.y);
        game().units[gug].vel = c.gugVel;
        act(gug);
        EXPECT_EQ(common(life), 2);
        EXPECT_EQ(common(damageCooldown), 60);
        EXPECT_DOUBLE_EQ(game().units[0].vel.x, c.playerVel.x);
        EXPECT_DOUBLE_EQ(game().units[0].vel.y, c.playerVel.y);
        // Its own velocity is not reversed by the contact.
        EXPECT_DOUBLE_EQ(game().units[gug].vel.x, c.gugVel.x * 0.5);
    }
}

TEST_F(GugTest, ContactWaitsForThePlayersProtectionToEnd) {
    setCommon(damageCooldown, 1);
    const int gug = place(Unit::Type::gug, 10, 0);
    act(gug);
    EXPECT_EQ(common(life), 3);
    EXPECT_EQ(game().units[0].vel.x, 0);
}

}  // namespace
}  // namespace behaviourtest
