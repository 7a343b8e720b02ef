// Where things meet on the field: the overlap of two boxes and the player standing on the stairs.
#include <gtest/gtest.h>

#include "quillon/sortie/field.hpp"

namespace {

using namespace quillon::sortie;

// Runs two box tests over tables of cases: whether two squares given by centre and width overlap,
// and whether the player stands on the stairs. Squares overlap when both centre distances are
// below half the sum of the widths, so 16 and 16 reach 16 (15.9 overlaps, 16 does not) and 256 and
// 16 reach 136. The stairs cases follow the same limit, as (15.9, -135.9) lies 15.9 from (0, -120)
// on both axes.
TEST(Overlaps, StrictOnEveryEdgeAndFalseForNaN) {
    struct Case { Vec2 a; double wa; Vec2 b; double wb; bool expected; };
    const Case cases[] = {
        {{0, 0}, 16, {16, 0}, 16, false},   // edges touching on the right
        {{0, 0}, 16, {-16, 0}, 16, false},  // on the left
        {{0, 0}, 16, {0, 16}, 16, false},   // above
        {{0, 0}, 16, {0, -16}, 16, false},  // below
        {{0, 0}, 16, {15.9, 15.9}, 16, true},
        {{0, 0}, 256, {135.9, -135.9}, 16, true},
        {{0, 0}, 256, {136, 0}, 16, false},
        {{0, 0}, 2, {0, 0}, 2, true},
        {{notANumber, 0}, 16, {0, 0}, 16, false},
        {{0, 0}, 16, {0, notANumber}, 16, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(overlaps(c.a, c.wa, c.wa, c.b, c.wb, c.wb), c.expected) << c.b.x << "," << c.b.y;
        // The result must not depend on which box comes first.
        EXPECT_EQ(overlaps(c.b, c.wb, c.wb, c.a, c.wa, c.wa), c.expected) << "swapped " << c.b.x << "," << c.b.y;
    }
}

TEST(PlayerOnStairs, OnlyTheLivePlayerAndOnlyWithBodyAndStairsStrictlyOverlapping) {
    struct Case { const char* what; Vec2 player; bool alive; Vec2 stairs; bool expected; };
    const Case cases[] = {
        {"right on them", {0, -120}, true, {0, -120}, true},
        {"all but touching, diagonally", {15.9, -135.9}, true, {0, -120}, true},
        {"edges touching on the right", {16, -120}, true, {0, -120}, false},
        {"edges touching below", {0, -136}, true, {0, -120}, false},
        {"fallen on them", {0, -120}, false, {0, -120}, false},
        {"the last floor's stairs, out of reach", {-296, 0}, true, {-1000, 0}, false},
        {"a cleared state's stairs (NaN)", {0, 0}, true, {notANumber, notANumber}, false},
    };
    static GameState game;  // far too large for the stack
    for (const Case& c : cases) {
        // The state is static and outlives the case, so it is cleared before the case's own values
        // go in.
        clearState(game);
        game.units[0].alive = c.alive;
        game.units[0].pos = c.player;
        game.stairs = c.stairs;
        EXPECT_EQ(playerOnStairs(game), c.expected) << c.what;
    }
}

}  // namespace
