// The arrival grace assist: no life lost to a touch in the first 1.5 s of play on a new floor and
// after a lost life; without it, the designed protection only.
#include <gtest/gtest.h>

#include "quillon/sortie/assists.hpp"
#include "quillon/sortie/floors.hpp"
#include "support/unit_world.hpp"

namespace {

using quillon::sortie::CommonSlot;

class ArrivalGrace : public behaviourtest::UnitWorld {
protected:
    // After `updates` updates, the last one with a ghoul just beside the player: the lives left.
    static std::int32_t livesAfterTouchAt(int updates) {
        update(updates - 1);
        const quillon::sortie::Vec2 player = unit(0).pos;
        const int ghoul = place(Type::ghoul, player.x + 3, player.y);
        unit(ghoul).vel = {0, 0};
        update();
        unit(ghoul).alive = false;
        return common(CommonSlot::life);
    }
    // A new floor set up, then emptied of its monsters.
    static void arriveOnEmptyFloor() {
        quillon::sortie::setUpFloor(game());
        for (int i = 1; i < quillon::sortie::GameState::unitCount; ++i) unit(i).alive = false;
    }
};

struct Case {
    bool grace;
    int updates;  // from the floor's set-up or the lost life to the touch
    std::int32_t lives;
};

TEST_F(ArrivalGrace, ANewFloorsFirstSecondAndAHalfOfPlayIsSafe) {
    // The monsters move from the 61st update on; the touch in it costs a life without the grace.
    const Case cases[] = {{false, 61, 2}, {true, 61, 3}, {true, 149, 3}, {true, 150, 2}};
    for (const Case& c : cases) {
        SetUp();
        game().arrivalGrace = c.grace;
        arriveOnEmptyFloor();
        EXPECT_EQ(livesAfterTouchAt(c.updates), c.lives) << "grace " << c.grace << ", update " << c.updates;
    }
}

TEST_F(ArrivalGrace, ALostLifeProtectsFor90UpdatesInsteadOf60) {
    const Case cases[] = {{false, 59, 2}, {false, 60, 1}, {true, 89, 2}, {true, 90, 1}};
    for (const Case& c : cases) {
        SetUp();
        game().arrivalGrace = c.grace;
        ASSERT_EQ(livesAfterTouchAt(1), 2);
        EXPECT_EQ(livesAfterTouchAt(c.updates), c.lives) << "grace " << c.grace << ", update " << c.updates;
    }
}

TEST_F(ArrivalGrace, TheResetTakesTheAssistInForce) {
    for (const bool on : {true, false}) {
        quillon::sortie::assists.arrivalGrace = on;
        quillon::sortie::resetGame(game());
        EXPECT_EQ(game().arrivalGrace, on);
    }
}

}  // namespace
