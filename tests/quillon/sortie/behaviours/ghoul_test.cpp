// Ghoul and the flanking move it shares with released takoshirataki: sidestep, rush, damping, guards.
#include <cmath>

#include <gtest/gtest.h>

#include "quillon/sortie/behaviours/aim.hpp"
#include "quillon/sortie/behaviours/takoshirataki.hpp"
#include "support/unit_world.hpp"

namespace {

using namespace quillon;
using namespace quillon::sortie;

class Ghoul : public behaviourtest::UnitWorld {};

// The ghoul sits at (100, 0) moving with (0, 10); the player at the centre aims at `cursor`.
struct FlankCase {
    const char* what;
    Vec2 cursor;
    bool easy;
    Vec2 expected;
};

const double s = 0.3 * std::cos(11 * pi / 8), t = 0.3 * std::sin(11 * pi / 8);
const double u = 0.3 * std::cos(5 * pi / 8), v = 0.3 * std::sin(5 * pi / 8);

// The start velocity of 10 shows how often damping ran: 9.5 is one factor of 0.95, 9.025 is two.
// Easy mode halves the push (0.6 to 0.3, s to s / 2) but not the damping.
const FlankCase flankCases[] = {
    {"aim away: rush, braked twice", {-100, 0}, false, {-0.6, 9.025}},
    {"aim away in easy mode", {-100, 0}, true, {-0.3, 9.025}},
    {"aim straight at it: sidestep", {100, 0}, false, {s, 9.5 + t}},
    {"aim just below it: sidestep the other way", {100, -10}, false, {u, 9.5 + v}},
    {"aim just above it", {100, 10}, false, {s, 9.5 + t}},
    {"sidestep in easy mode", {100, 0}, true, {s / 2, 9.5 + t / 2}},
    {"mouse on the player: no aim, sidestep", {0, 0}, false, {s, 9.5 + t}},
};

TEST_F(Ghoul, FlankingMoveByWhereThePlayerAims) {
    for (const FlankCase& c : flankCases) {
        SCOPED_TRACE(c.what);
        SetUp();
        game().easyMode = c.easy;
        game().cursor = c.cursor;
        const int i = place(Type::ghoul, 100, 0);
        unit(i).vel = {0, 10};
        behave(updateGhoul, i);
        EXPECT_NEAR(unit(i).vel.x, c.expected.x, 1e-12);
        EXPECT_NEAR(unit(i).vel.y, c.expected.y, 1e-12);
    }
}

TEST_F(Ghoul, ReleasedTakoshiratakiFlankLikeAGhoul) {
    const int i = place(Type::takoshirataki, 100, 0);
    place(Type::moonbeast, 250, 150);
    update();
    takoshiratakiReleased(unit(i)) = 1;
    // The update above may have moved it, so position and velocity are set again to match the
    // first row of flankCases.
    unit(i).pos = {100, 0};
    unit(i).vel = {0, 10};
    game().cursor = {-100, 0};
    behave(updateTakoshirataki, i);
    EXPECT_NEAR(unit(i).vel.x, -0.6, 1e-12);
    EXPECT_NEAR(unit(i).vel.y, 9.025, 1e-12);
}

// At distance zero there is no direction to push in, so one damping by 0.95 is all that may change
// the velocity.
TEST_F(Ghoul, OnThePlayerItKeepsAFiniteVelocity) {
    const int i = place(Type::ghoul, 0, 0);
    unit(i).vel = {1, 2};
    setCommon(CommonSlot::damageCooldown, 30);  // protected, so no contact knock-back
    behave(updateGhoul, i);
    EXPECT_EQ(unit(i).vel.x, 0.95);
    EXPECT_EQ(unit(i).vel.y, 1.9);
}

TEST_F(Ghoul, ShotItScores300AndTouchingItHurts) {
    const int i = place(Type::ghoul, 100, 0);
    place(Type::ghoul, -100, 0);
    Attack& shot = attackAt({100, 0});
    behave(updateGhoul, i, slotOf(shot));
    EXPECT_FALSE(unit(i).alive);
    EXPECT_EQ(common(CommonSlot::score), 300);

    const int j = place(Type::ghoul, 3, 0);
    unit(j).vel = {0, 0};
    // Aiming away selects the rush, whose push is towards negative x; only the contact can make x
    // positive.
    game().cursor = {-100, 0};
    behave(updateGhoul, j);
    EXPECT_EQ(common(CommonSlot::life), 2);
    EXPECT_GT(unit(j).vel.x, 0);  // its rush at the player turned back
}

}  // namespace
