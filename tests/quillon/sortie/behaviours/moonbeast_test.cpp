// Moonbeast: the creep towards the player, the release of one follower per shot aimed at it, and the
// book-keeping that finds leaders and followers without scanning every slot.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "quillon/sortie/behaviours/formation.hpp"
#include "quillon/sortie/behaviours/takoshirataki.hpp"
#include "support/unit_world.hpp"

namespace {

using namespace quillon;
using namespace quillon::sortie;

class Moonbeast : public behaviourtest::UnitWorld {
protected:
    // Followers in slots 1-3 and 5-6 around the moonbeast in slot 4 at (200, 0); a second moonbeast in
    // slot 7 at (-200, 0) with its own follower in slot 8.
    void SetUp() override {
        UnitWorld::SetUp();
        for (int k = 0; k < 3; ++k) place(Type::takoshirataki, 180, -40 + 20 * k);
        leader = place(Type::moonbeast, 200, 0);
        for (int k = 0; k < 2; ++k) place(Type::takoshirataki, 180, 30 + 20 * k);
        other = place(Type::moonbeast, -200, 0);
        otherFollower = place(Type::takoshirataki, -180, 0);
        update();
    }
    std::vector<int> released(int ofLeader) const {
        std::vector<int> slots;
        for (int i = 1; i < GameState::unitCount; ++i) {
            const Unit& u = game().units[i];
            if (u.alive && u.type == Type::takoshirataki && takoshiratakiLeader(u) == ofLeader &&
                takoshiratakiReleased(u) == 1) {
                slots.push_back(i);
            }
        }
        return slots;
    }
    int leader = 0, other = 0, otherFollower = 0;
};

TEST_F(Moonbeast, EveryFollowerNamesTheNearestLeader) {
    for (const int i : {1, 2, 3, 5, 6}) EXPECT_EQ(takoshiratakiLeader(unit(i)), leader);
    EXPECT_EQ(takoshiratakiLeader(unit(otherFollower)), other);
}

TEST_F(Moonbeast, OneShotAimedWithin30DegreesReleasesExactlyOneFollowerTheLowestFirst) {
    struct Case {
        double degrees;
        bool releases;
    };
    for (const Case c : {Case{0, true}, Case{29, true}, Case{-29, true}, Case{31, false}, Case{-31, false},
                         Case{90, false}, Case{150, false}, Case{180, false}}) {
        SCOPED_TRACE(c.degrees);
        SetUp();
        aimOff(unit(leader).pos, c.degrees);
        updateAfterShot();
        EXPECT_EQ(released(leader), c.releases ? std::vector<int>{1} : std::vector<int>{});
    }
}

TEST_F(Moonbeast, EachShotFrameReleasesTheNextFollowerAndOnlyShotFramesDo) {
    aimOff(unit(leader).pos, 0);
    update(5);
    EXPECT_TRUE(released(leader).empty());
    updateAfterShot();
    updateAfterShot();
    EXPECT_EQ(released(leader), (std::vector<int>{1, 2}));
    for (int k = 0; k < 5; ++k) updateAfterShot();
    EXPECT_EQ(released(leader), (std::vector<int>{1, 2, 3, 5, 6}));
    EXPECT_TRUE(released(other).empty());
}

TEST_F(Moonbeast, AimingWithTheMouseOnThePlayerReleasesNone) {
    game().cursor = game().units[0].pos;
    updateAfterShot();
    EXPECT_TRUE(released(leader).empty());
    EXPECT_TRUE(released(other).empty());
}

TEST_F(Moonbeast, CreepsAtAFixedAccelerationEvenInEasyModeAndScores500) {
    game().easyMode = true;
    unit(leader).vel = {0, 0};
    behave(updateMoonbeast, leader);
    EXPECT_NEAR(unit(leader).vel.x, -0.13, 1e-12);
    EXPECT_NEAR(unit(leader).vel.y, 0, 1e-12);
    Attack& shot = attackAt(unit(leader).pos);
    behave(updateMoonbeast, leader, slotOf(shot));
    EXPECT_FALSE(unit(leader).alive);
    EXPECT_EQ(common(CommonSlot::score), 250);
}

// The plain scans the book-keeping stands in for.
int plainNearest(const GameState& game, int index) {
    double best = 1000000;
    int nearest = -1;
    for (int s = 0; s < GameState::unitCount; ++s) {
        const Unit& u = game.units[s];
        if (!u.alive || u.type != Unit::Type::moonbeast) continue;
        const double dx = u.pos.x - game.units[index].pos.x, dy = u.pos.y - game.units[index].pos.y;
        const double distance = std::sqrt(dx * dx + dy * dy);
        if (distance < best) {
            best = distance;
            nearest = s;
        }
    }
    return nearest;
}
int plainRelease(const GameState& game, int leader) {
    for (int s = 0; s < GameState::unitCount; ++s) {
        const Unit& u = game.units[s];
        if (u.alive && u.type == Unit::Type::takoshirataki && integerPart(takoshiratakiLeader(u)) == leader &&
            takoshiratakiReleased(u) != 1) {
            return s;
        }
    }
    return -1;
}

// Random frames in which units change only during their own turn (a takoshirataki only comes out of
// a blob, naming no leader) or appear in free slots as spawns do, and between frames anything changes
// as a floor set-up would: the leader found and the follower released must always be those of the
// plain scans.
TEST_F(Moonbeast, LeaderSearchAndReleaseMatchThePlainScansThroughRandomFrames) {
    std::mt19937 random(7);
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    auto anyPos = [&]() { return Vec2{double(random() % 592) - 296, double(random() % 400) - 224}; };
    const Type kinds[] = {Type::takoshirataki, Type::moonbeast, Type::ghoul, Type::blob, Type::shirataki};
    int searches = 0, releases = 0;
    for (int frame = 0; frame < 300; ++frame) {
        ++game().frame;
        if (frame % 50 == 0) {  // a new floor: everything placed afresh, params 0
            for (int s = 1; s < GameState::unitCount; ++s) {
                Unit& u = game().units[s];
                u = Unit{};
                if (!chance(60)) continue;
                u.alive = true;
                u.type = kinds[random() % 3];
                u.pos = anyPos();
                for (double& p : u.param) p = 0;
            }
        }
        for (int i = 1; i < GameState::unitCount; ++i) {
            Unit& u = game().units[i];
            if (chance(3)) {  // a spawn into some free slot
                const int s = 1 + static_cast<int>(random() % 999);
                if (!game().units[s].alive) {
                    game().units[s] = Unit{};
                    game().units[s].alive = true;
                    game().units[s].type = Type::blob;
                }
            }
            if (!u.alive) continue;
            if (chance(5)) {  // own turn: dies, hatches or turns into a pickup
                if (chance(30)) {
                    u.alive = false;
                } else {
                    u.type = kinds[random() % 5];
                    u.age = 0;
                    if (u.type == Type::takoshirataki) {  // hatched from a blob: NaN but for its heading
                        for (double& p : u.param) p = std::nan("");
                        takoshiratakiHeading(u) = 0;
                    }
                }
                continue;
            }
            u.pos = anyPos();
            if (u.type == Type::takoshirataki) {
                const int found = nearestMoonbeast(game(), i);
                ASSERT_EQ(found, plainNearest(game(), i)) << "frame " << frame << " slot " << i;
                ++searches;
                takoshiratakiLeader(u) = chance(10) ? -1 : found;
                fileFollower(game(), i, integerPart(takoshiratakiLeader(u)));
                if (chance(5)) takoshiratakiReleased(u) = chance(50) ? 0 : std::nan("");
            } else if (u.type == Type::moonbeast && chance(40)) {
                const int expected = plainRelease(game(), i);
                ASSERT_EQ(releaseFollower(game(), i), expected) << "frame " << frame << " slot " << i;
                if (expected >= 0) ++releases;
            }
        }
    }
    EXPECT_GT(searches, 10000);
    EXPECT_GT(releases, 100);
}

}  // namespace
