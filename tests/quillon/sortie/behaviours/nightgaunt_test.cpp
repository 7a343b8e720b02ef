// The nightgaunt's ring of circling forks, its homing forks, and the forks themselves.
#include <cmath>
#include <cstdint>
#include <vector>

#include "quillon/sortie/behaviours/nightgaunt.hpp"
#include "quillon/sortie/behaviours/vecmath.hpp"
#include "support/unit_world.hpp"

namespace behaviourtest {
namespace {

using quillon::sortie::damageCooldown;
using quillon::sortie::ForkMode;
using quillon::sortie::monstersLeft;
using quillon::sortie::score;

using quillon::sortie::pi;

class NightgauntTest : public UnitWorld {
protected:
    // Tests that loop over cases call this again, so every case starts with the protection as well
    // as a new world.
    void SetUp() override {
        UnitWorld::SetUp();
        setCommon(damageCooldown, 1 << 30);  // forks fly at the player; it must live on
    }

    // Forks circling `owner`, by place; -1 where the place is free.
    static std::vector<int> ringOf(int owner) {
        std::vector<int> ring(8, -1);
        for (int i = 0; i < GameState::unitCount; ++i) {
            const Unit& u = game().units[i];
            if (u.alive && u.type == Unit::Type::fork && forkMode(u) == ForkMode::circlingOwner &&
                forkOwner(u) == owner) {
                // A repeated place is reported here but does not stop the walk; the later slot
                // then overwrites the earlier one.
                EXPECT_EQ(ring[static_cast<int>(forkPlace(u))], -1) << "place held twice";
                ring[static_cast<int>(forkPlace(u))] = i;
            }
        }
        return ring;
    }
    static int ringSize(int owner) {
        int n = 0;
        for (const int slot : ringOf(owner)) n += slot != -1;
        return n;
    }
    // Counts living forks of one mode whoever their owner is, so released forks, which ringOf no
    // longer finds, can still be counted.
    static int countForks(double mode) {
        int n = 0;
        for (const Unit& u : game().units) n += u.alive && u.type == Unit::Type::fork && forkMode(u) == mode;
        return n;
    }
};

// The forks land in the two slots after the nightgaunt, the circling one first; the checks below
// rely on that order. Easy mode halves the homing speed from 6 to 3, while the circling fork
// starts at 3 in both modes.
TEST_F(NightgauntTest, FirstUpdateMakesOneCirclingAndOneHomingFork) {
    struct Case { bool easy; double homingSpeed; };
    for (const Case c : {Case{false, 6}, Case{true, 3}}) {
        SetUp();
        game().easyMode = c.easy;
        const int gaunt = place(Unit::Type::nightgaunt, 0, 100);
        act(gaunt);
        EXPECT_EQ(common(monstersLeft), 1 + 2);  // itself, then both forks

        const Unit& circling = game().units[gaunt + 1];
        ASSERT_TRUE(circling.alive);
        EXPECT_EQ(circling.type, Unit::Type::fork);
        EXPECT_EQ(forkMode(circling), ForkMode::circlingOwner);
        EXPECT_EQ(forkOwner(circling), gaunt);
        EXPECT_EQ(forkPlace(circling), 0);
        EXPECT_EQ(circling.pos.x, 0);
        EXPECT_EQ(circling.pos.y, 100);
        EXPECT_NEAR(circling.vel.x, 0, 1e-12);  // away from the player below
        EXPECT_NEAR(circling.vel.y, 3, 1e-12);

        const Unit& homing = game().units[gaunt + 2];
        ASSERT_TRUE(homing.alive);
        EXPECT_EQ(homing.type, Unit::Type::fork);
        EXPECT_EQ(forkMode(homing), ForkMode::homing);
        // Not-a-number equals no slot number, so a comparison with any owner fails and this fork
        // cannot be taken for part of a ring.
        EXPECT_TRUE(std::isnan(forkOwner(homing)));
        EXPECT_NEAR(homing.pos.x, 0, 1e-12);  // 16 towards the player
        EXPECT_NEAR(homing.pos.y, 84, 1e-12);
        // At right angles to the line to the player (angle -90 degrees, so 0 degrees).
        EXPECT_NEAR(homing.vel.x, c.homingSpeed, 1e-12);
        EXPECT_NEAR(homing.vel.y, 0, 1e-12);
    }
}

// Here the vector to the player is zero, and dividing it by its length would give NaN. The 16
// pixel offset of the homing fork vanishes too, so both forks start at the nightgaunt's own
// position.
TEST_F(NightgauntTest, ExactlyOnThePlayerItsForksGetNoNaN) {
    const int gaunt = place(Unit::Type::nightgaunt, 0, 0);
    act(gaunt);
    for (const int slot : {gaunt + 1, gaunt + 2}) {
        const Unit& fork = game().units[slot];
        ASSERT_TRUE(fork.alive);
        EXPECT_EQ(fork.pos.x, 0);
        EXPECT_EQ(fork.pos.y, 0);
        EXPECT_TRUE(std::isfinite(fork.vel.x) && std::isfinite(fork.vel.y)) << slot;
    }
    EXPECT_EQ(game().units[gaunt + 1].vel.x, 0);  // no direction to start off in
    // The homing fork still leaves at full speed; which way it goes is left open, so only the
    // length is checked.
    EXPECT_NEAR(std::hypot(game().units[gaunt + 2].vel.x, game().units[gaunt + 2].vel.y), 6, 1e-12);
}

// The ring changes in the first update of a period. With a period of 20, forks join in updates 1,
// 21, and so on to 141, all eight leave in update 161, and update 181 starts the next ring. In
// easy mode the period is 40.
TEST_F(NightgauntTest, TheRingFillsReleasesAtTheNinthPeriodAndStartsAgain) {
    struct Case { bool easy; int period; };
    for (const Case c : {Case{false, 20}, Case{true, 40}}) {
        SetUp();
        game().easyMode = c.easy;
        const int gaunt = place(Unit::Type::nightgaunt, 150, 100);
        for (int period = 1; period <= 8; ++period) {
            update(c.period);
            EXPECT_EQ(ringSize(gaunt), period) << "period " << period;
        }
        // The slots must be noted before the release, because afterwards neither owner nor place
        // leads back to these forks.
        const std::vector<int> full = ringOf(gaunt);
        update(c.period);  // the ninth period lets all eight go
        EXPECT_EQ(ringSize(gaunt), 0);
        for (const int slot : full) {
            const Unit& fork = game().units[slot];
            EXPECT_TRUE(fork.alive);
            EXPECT_EQ(forkMode(fork), ForkMode::flyingFree);
            EXPECT_EQ(forkOwner(fork), 0);
            EXPECT_EQ(forkPlace(fork), 0);
        }
        update(1);  // the tenth period starts a new ring at place 0
        EXPECT_EQ(ringSize(gaunt), 1);
        EXPECT_NE(ringOf(gaunt)[0], -1);
        // The eight released forks live on beside the new ring; the homing forks and the new
        // circling one have other modes and are not counted.
        EXPECT_EQ(countForks(ForkMode::flyingFree), 8);
    }
}

TEST_F(NightgauntTest, ALostForkIsReplacedAtTheLowestFreePlace) {
    const int gaunt = place(Unit::Type::nightgaunt, 150, 100);
    update(4 * 20);  // places 0 to 3
    ASSERT_EQ(ringSize(gaunt), 4);
    // Clearing alive directly runs no defeat code, so the next period has to notice the gaps from
    // the slots themselves. Places 1 and 3 are refilled in that order, one per period, and only
    // then does the ring grow to place 4.
    game().units[ringOf(gaunt)[1]].alive = false;
    game().units[ringOf(gaunt)[3]].alive = false;
    update(20);
    EXPECT_NE(ringOf(gaunt)[1], -1);
    EXPECT_EQ(ringOf(gaunt)[3], -1);
    update(20);
    EXPECT_NE(ringOf(gaunt)[3], -1);
    update(20);
    EXPECT_NE(ringOf(gaunt)[4], -1);
    EXPECT_EQ(ringSize(gaunt), 5);
}

// The angle is 6 degrees per update of the owner's age plus 45 per place: age 10 at place 2 gives
// 60 + 90 = 150. For the last row 6 * 600000001 = 3600000006 does not fit in 32 bits, yet it must
// reduce to 6, and place 4 adds 180.
TEST_F(NightgauntTest, ARingForkSteersAtItsPlaceOnTheTurningCircle) {
    struct Case { int ownerAge; double place; double degrees; };
    const Case cases[] = {
        {10, 2, 150},
        {59, 7, -51},          // 354 + 315 = 669 degrees
        {30, 0, 180},          // the top of the range (-180, 180]
        {600000001, 4, 186},   // a long-lived owner: whole turns drop out exactly
    };
    for (const Case& c : cases) {
        SetUp();
        const int gaunt = place(Unit::Type::nightgaunt, 150, 100);
        game().units[gaunt].age = c.ownerAge;
        // The fork starts on its owner, so the direction to its target is the circle's angle
        // itself, whatever the radius.
        const int fork = quillon::sortie::spawnUnit(game(), Unit::Type::fork, 150, 100);
        Unit& unit = game().units[fork];
        forkMode(unit) = ForkMode::circlingOwner;
        forkOwner(unit) = gaunt;
        forkPlace(unit) = c.place;
        unit.vel = {1, 0};
        act(fork);
        const double theta = c.degrees * pi / 180;
        // One step damps the velocity by 0.95, then adds a push of 0.7 towards the target; the
        // start velocity (1, 0) makes the damping visible in x.
        EXPECT_NEAR(unit.vel.x, 0.95 + 0.7 * std::cos(theta), 1e-12) << c.ownerAge;
        EXPECT_NEAR(unit.vel.y, 0.7 * std::sin(theta), 1e-12) << c.ownerAge;
    }
}

// The fork sits exactly on its target, 150 + 32 = 182, where no direction exists. The push must
// drop out instead of becoming NaN, leaving 2 * 0.95 = 1.9.
TEST_F(NightgauntTest, ARingForkOnItsTargetOnlySlowsDown) {
    const int gaunt = place(Unit::Type::nightgaunt, 150, 100);
    game().units[gaunt].age = 0;  // place 0: the target is 32 to the right
    const int fork = quillon::sortie::spawnUnit(game(), Unit::Type::fork, 182, 100);
    Unit& unit = game().units[fork];
    forkMode(unit) = ForkMode::circlingOwner;
    forkOwner(unit) = gaunt;
    forkPlace(unit) = 0;
    unit.vel = {2, -2};
    act(fork);
    EXPECT_DOUBLE_EQ(unit.vel.x, 1.9);
    EXPECT_DOUBLE_EQ(unit.vel.y, -1.9);
}

TEST_F(NightgauntTest, ForksOfADefeatedNightgauntFlyOnUndamped) {
    const int gaunt = place(Unit::Type::nightgaunt, 150, 100);
    update(40);
    const int circling = ringOf(gaunt)[0];
    ASSERT_NE(circling, -1);
    // With 10 left, this defeat cannot bring the count to zero.
    setCommon(monstersLeft, 10);
    attackAt(game().units[gaunt].pos);  // used up by the nightgaunt, the lowest slot
    update();
    // Nothing may remain in this attack slot that could hit a fork during the updates below.
    game().attacks[0].alive = false;
    ASSERT_FALSE(game().units[gaunt].alive);
    EXPECT_EQ(common(score), 2000);

    // Taken after the update in which the owner fell, so the following three must leave it exactly
    // as it is: neither the 0.95 damping nor the push may apply.
    const Vec2 vel = game().units[circling].vel;
    update(3);
    EXPECT_EQ(game().units[circling].vel.x, vel.x);
    EXPECT_EQ(game().units[circling].vel.y, vel.y);
    // Still marked circling: an owner that is gone makes it fly free all the same.
    EXPECT_EQ(forkMode(game().units[circling]), ForkMode::circlingOwner);
}

// The owner's slot stays alive here and only its kind changes, so a fork that tested alive alone
// would go on circling a gug.
TEST_F(NightgauntTest, AnOwnerSlotTakenByAnotherKindLeavesTheForkFree) {
    const int gaunt = place(Unit::Type::nightgaunt, 150, 100);
    act(gaunt);
    const int fork = gaunt + 1;
    game().units[gaunt].type = Unit::Type::gug;
    game().units[fork].vel = {1, 2};
    act(fork);
    EXPECT_EQ(game().units[fork].vel.x, 1);
    EXPECT_EQ(game().units[fork].vel.y, 2);
}

// The player lies at 0 degrees from the fork, and each step turns the heading by 5 degrees.
// Heading 90 turns back to 85 and -90 to -85. The two ties, straight ahead and straight behind,
// both turn the positive way: 0 to 5, and 180 to 185, which atan2 reports as -175.
TEST_F(NightgauntTest, AHomingForkTurnsFiveDegreesTowardsThePlayer) {
    struct Case { Vec2 vel; double turnedTo; };  // fork at (-100, 0), player at the origin
    const Case cases[] = {
        {{6, 0}, 5},      // player exactly ahead
        {{-6, 0}, -175},  // exactly behind
        {{0, 6}, 85},     // player to the right of its heading
        {{0, -6}, -85},   // to the left
    };
    for (const Case& c : cases) {
        SetUp();
        const int fork = quillon::sortie::spawnUnit(game(), Unit::Type::fork, -100, 0);
        forkMode(game().units[fork]) = ForkMode::homing;
        game().units[fork].vel = c.vel;
        act(fork);
        const Vec2 vel = game().units[fork].vel;
        EXPECT_NEAR(std::atan2(vel.y, vel.x) * 180 / pi, c.turnedTo, 1e-9);
        EXPECT_NEAR(std::hypot(vel.x, vel.y), 6, 1e-12);
    }
}

// Each turn must preserve the length of the velocity; a small rounding loss per turn would add up
// over 3000 updates and break the 1e-9 bound.
TEST_F(NightgauntTest, AHomingForkKeepsItsSpeed) {
    const int gaunt = place(Unit::Type::nightgaunt, -200, 150);
    act(gaunt);
    const int homing = gaunt + 2;
    // Without the nightgaunt no further forks are made, so the homing fork flies alone and its
    // slot keeps its meaning.
    game().units[gaunt].alive = false;
    game().units[gaunt + 1].alive = false;
    for (int i = 0; i < 3000; ++i) {
        update();
        const Vec2 vel = game().units[homing].vel;
        ASSERT_NEAR(std::hypot(vel.x, vel.y), 6, 1e-9) << "update " << i;
    }
    EXPECT_EQ(forkMode(game().units[homing]), ForkMode::homing);
}

TEST_F(NightgauntTest, AFullFieldCountsNoneOfTheForksItCouldNotMake) {
    // A nightgaunt's first update would make two forks, a shot shoggoth burst into eight blobs; with
    // every slot taken none is placed, so none is counted (a counted one could never be defeated).
    struct Case { Unit::Type kind; bool shot; int counted; };
    for (const Case c : {Case{Unit::Type::nightgaunt, false, 0}, Case{Unit::Type::shoggoth, true, 0}}) {
        SetUp();
        const int monster = place(c.kind, 150, 100);
        // Slot 0 is the player's, so one pickup for every other slot except the monster's own
        // leaves none free.
        for (int i = 1; i < GameState::unitCount; ++i) {
            if (i != monster) place(Unit::Type::lifeUp, -250, -200);
        }
        if (c.shot) attackAt(game().units[monster].pos);
        // Read after the field is filled, so whatever the placing itself added to the count does
        // not matter.
        const std::int32_t placed = common(monstersLeft);
        act(monster);
        EXPECT_EQ(common(monstersLeft), placed + c.counted);
        EXPECT_EQ(countAlive(Unit::Type::fork) + countAlive(Unit::Type::blob), 0);
        EXPECT_TRUE(game().units[monster].alive);
    }
}

}  // namespace
}  // namespace behaviourtest
