// Floors: the first descent, the table floors, the endless composition, capacity, and replays.
#include <SDL/SDL_keysym.h>
#include <SDL/SDL_mouse.h>
#include <gtest/gtest.h>

#include <cmath>

#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/floors.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/system/variables.hpp"
#include "support/game_fixture.hpp"
#include "support/state_hash.hpp"

namespace {

using namespace quillon::sortie;
using quillon::intVar;
using quillon::system::variables;

// Drives the descent from floor to floor and checks what a set-up leaves behind: unit counts by
// kind, monstersLeft, the stairs and the countdown. The tests reach a floor either by clicking the
// stairs or by calling setUpFloor, which moves on to the floor after game.floor, and the helpers
// then read the fixture's game. A derived fixture fills the unit table and fires at the monsters
// until the boss floor is cleared.
class Floors : public testsupport::GameTest {
protected:
    // Live units by kind 0..15.
    std::array<int, 16> census() const {
        std::array<int, 16> counts{};
        // Slot 0 is the player and is left out; pickups are counted too, under their own type
        // value.
        for (int i = 1; i < GameState::unitCount; ++i)
            if (game.units[i].alive) ++counts[static_cast<int>(game.units[i].type)];
        return counts;
    }
    int liveUnits() const {
        int n = 0;
        for (int i = 1; i < GameState::unitCount; ++i) n += game.units[i].alive;
        return n;
    }
    static bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 136 && std::abs(a.y - b.y) < 136; }
};

TEST_F(Floors, WalkingOntoTheStairsAndClickingLeadsToTheFirstFloor) {
    walkTo(game.stairs);
    // Standing on the stairs changes nothing yet; the click in the next update takes the player
    // down.
    ASSERT_EQ(game.floor, 0);
    input.pointAtWorld(game.stairs.x, game.stairs.y);
    input.click(SDL_BUTTON_LEFT);
    input.run(game);

    EXPECT_EQ(game.floor, 1);
    EXPECT_EQ(intVar(CommonSlot::monstersLeft), 16);
    EXPECT_EQ(intVar(CommonSlot::floorStartFrame), game.frame);
    const auto kinds = census();
    EXPECT_EQ(kinds[static_cast<int>(Unit::Type::takoshirataki)], 16);
    EXPECT_EQ(liveUnits(), 16);
    for (int i = 1; i <= 16; ++i) EXPECT_FALSE(near(game.units[i].pos, game.units[0].pos)) << i;
    EXPECT_FALSE(near(game.stairs, game.units[0].pos));
    for (const Attack& attack : game.attacks) EXPECT_FALSE(attack.alive) << "the click's shot is cleared";
    EXPECT_FALSE(variables.actor[slot::title].visible);
    EXPECT_FALSE(variables.actor[slot::instructions].visible);

    input.run(game);
    EXPECT_EQ(variables.actor[slot::floorLabel].value, u"B1F");
    EXPECT_TRUE(variables.actor[slot::readyGo].visible);
    EXPECT_EQ(variables.actor[slot::readyGo].pic.num, 0);
}

TEST_F(Floors, TableFloorsEndAtTheBossFloorWithoutStairs) {
    // Two more units per floor: 16 + 2 * (floor - 1), so 16 on floor 1 and 34 on floor 10.
    const int totals[] = {16, 18, 20, 22, 24, 26, 28, 30, 32, 34};
    for (int floor = 1; floor <= 10; ++floor) {
        if (floor == 10) {
            takeStairs();
        } else {
            setUpFloor(game);
        }
        ASSERT_EQ(game.floor, floor);
        const auto kinds = census();
        // Kind 0 is the player, so table column k holds the count of kind k + 1.
        for (int k = 0; k < placedKinds; ++k) EXPECT_EQ(kinds[k + 1], floorTable[floor - 1][k]) << floor;
        EXPECT_EQ(intVar(CommonSlot::monstersLeft), totals[floor - 1]);
    }
    EXPECT_EQ(game.stairs.x, -1000);
    takeStairs();  // the cursor cannot reach x -1000
    EXPECT_EQ(game.floor, 10);
}

TEST_F(Floors, EndlessModeKeepsTheTenthStairsAndComposesLaterFloors) {
    game.endless = true;
    for (int floor = 1; floor <= 9; ++floor) setUpFloor(game);
    takeStairs();
    ASSERT_EQ(game.floor, 10);
    EXPECT_NE(game.stairs.x, -1000);

    takeStairs();
    ASSERT_EQ(game.floor, 11);
    EXPECT_EQ(intVar(CommonSlot::monstersLeft), 50);
    EXPECT_EQ(census()[1], 50);

    // setUpFloor builds the floor after this one: floor 15 holds 15 + 10 = 25 units, and the lower
    // bounds below already account for 12 + 6 * 2 = 24 of them.
    game.floor = 14;
    setUpFloor(game);
    EXPECT_EQ(intVar(CommonSlot::monstersLeft), 25);
    auto kinds = census();
    for (int k = 1; k <= 7; ++k) EXPECT_GE(kinds[k], 2) << k;
    EXPECT_GE(kinds[1], 12);
    EXPECT_EQ(kinds[8], 0);

    // Floor 20 is a multiple of ten: 20 + 2 + 10 = 32 units, of which 2 are of kind 8 and 10 of
    // kind 1, leaving 20 for the kinds between.
    game.floor = 19;
    setUpFloor(game);
    EXPECT_EQ(intVar(CommonSlot::monstersLeft), 32);
    kinds = census();
    EXPECT_EQ(kinds[8], 2);
    EXPECT_EQ(kinds[1], 10);
}

TEST(EndlessComposition, AddsUpToTheTargetForEveryKindOfFloorNumber) {
    quillon::Generator generator(0);
    for (std::int32_t n = 11; n < 400; ++n) {
        const FloorCounts counts = composeEndlessFloor(n, generator);
        const std::int32_t q = n / 10, r = n % 10;
        // The last digit picks the rule: floor 21 has 50 units, floor 30 has 30 + 3 + 10 = 43,
        // floor 34 has 34 + 10 = 44. The counts are indexed from 0, so count[7] is what census()
        // reports as kind 8.
        const std::int64_t expected = r == 1 ? 50 : r == 0 ? n + q + 10 : n + 10;
        EXPECT_EQ(counts.total(), expected) << n;
        EXPECT_EQ(counts.count[7], r == 0 ? q : 0) << n;
        EXPECT_GE(counts.count[0], 10) << n;
        if (r == 0) {
            EXPECT_EQ(counts.count[0], 10) << n;
        }
        for (const std::int64_t c : counts.count) EXPECT_GE(c, 0) << n;
    }
}

TEST_F(Floors, CompositionsBeyondTheFreeSlotsFillSlot999AndNoMore) {
    game.endless = true;
    // Floors 900, 990, 995, 1000 and 1502 compose 1000, 1099, 1005, 1110 and 1512 units.
    for (const std::int32_t floor : {899, 989, 994, 999, 1501}) {
        game.floor = floor;
        setUpFloor(game);
        EXPECT_EQ(game.floor, floor + 1);
        // monstersLeft must match the units placed, not the composition: floor 990 composes 990 +
        // 99 + 10 = 1099, yet 999 slots are all there is beside the player's.
        EXPECT_EQ(intVar(CommonSlot::monstersLeft), 999) << floor + 1;
        EXPECT_EQ(liveUnits(), 999);
        EXPECT_TRUE(game.units[0].alive) << "the player's slot is untouched";
    }
    game.floor = 988;  // floor 989: 999 units, exactly the free slots
    setUpFloor(game);
    EXPECT_EQ(intVar(CommonSlot::monstersLeft), 999);
    // One unit fewer than the slots: slot 999 must be empty again although the set-up before
    // filled it, so old units do not survive a set-up.
    game.floor = 987;  // floor 988: 998 units
    setUpFloor(game);
    EXPECT_EQ(intVar(CommonSlot::monstersLeft), 998);
    EXPECT_FALSE(game.units[999].alive);
}

TEST_F(Floors, SameInputsFromTwoResetsGiveTheSameGame) {
    std::uint64_t hashes[2];
    for (std::uint64_t& hash : hashes) {
        resetGame(game);
        input = testsupport::ScriptedInput();
        walkTo(game.stairs);
        input.pointAtWorld(game.stairs.x, game.stairs.y);
        input.click(SDL_BUTTON_LEFT);
        input.run(game);
        input.run(game, 70);
        input.pointAtWorld(150, 90);
        for (int shot = 0; shot < 5; ++shot) {
            input.click(SDL_BUTTON_LEFT);
            input.run(game, 7);
        }
        takeStairs();
        input.run(game, 30);
        hash = testsupport::hashState(game);
    }
    EXPECT_EQ(hashes[0], hashes[1]);
    // Reaching floor 2 shows that both stairs were taken, so the hashes cover two floor set-ups.
    EXPECT_EQ(game.floor, 2);
}

TEST_F(Floors, CountdownShowsReadyTurnsTheHandThenGoAndHides) {
    setUpFloor(game);
    // References, so the checks below see the values of the latest update. Counted from the
    // set-up, they fall after updates 1, 30, 60, 61, 70 and 71.
    const auto& dial = variables.actor[slot::timerDial];
    const auto& hand = variables.actor[slot::timerHand];
    const auto& sign = variables.actor[slot::readyGo];
    input.run(game);
    EXPECT_TRUE(sign.visible);
    EXPECT_EQ(sign.pic.num, 0);
    EXPECT_EQ(dial.color.a, 0.25);
    input.run(game, 29);
    EXPECT_EQ(hand.roll.z, 180);
    input.run(game, 30);
    EXPECT_EQ(hand.roll.z, 0);
    EXPECT_EQ(sign.pic.num, 0);
    input.run(game);
    EXPECT_EQ(sign.pic.num, 1);
    EXPECT_NEAR(sign.scale.x, 256 * 1.05, 1e-9);
    // At update 70 the sign has faded to zero but still counts as visible; it is hidden one update
    // later.
    input.run(game, 9);
    EXPECT_NEAR(sign.color.a, 0, 1e-9);
    EXPECT_NEAR(dial.color.a, 0, 1e-9);
    EXPECT_TRUE(sign.visible);
    input.run(game);
    EXPECT_FALSE(sign.visible);
    EXPECT_FALSE(dial.visible);
    EXPECT_FALSE(hand.visible);
}

}  // namespace

namespace {

bool isMonster(Unit::Type type) {
    return type != Unit::Type::player && type != Unit::Type::shirataki && type != Unit::Type::lifeUp;
}

class FullTable : public Floors {
protected:
    int liveMonsters() const {
        int n = 0;
        for (int i = 1; i < GameState::unitCount; ++i) n += game.units[i].alive && isMonster(game.units[i].type);
        return n;
    }
    // One shot on every live monster the filter picks, the player kept out of harm's way.
    void shootAndUpdate(bool (*target)(Unit::Type)) {
        int attack = 0;
        for (int i = 1; i < GameState::unitCount && attack < GameState::attackCount; ++i) {
            const Unit& unit = game.units[i];
            if (!unit.alive || !isMonster(unit.type) || !target(unit.type)) continue;
            Attack& shot = game.attacks[attack++];
            // The attack slots are refilled from 0 on each call, and the blank Attack clears what
            // an earlier shot left in the slot.
            shot = Attack{};
            shot.alive = true;
            shot.pos = unit.pos;
        }
        // Both are renewed before the update, because the cooldown runs down and a contact could
        // otherwise cost a life during the thousands of updates.
        variables.common[CommonSlot::damageCooldown] = std::int32_t{100};
        variables.common[CommonSlot::life] = std::int32_t{3};
        input.run(game);
    }
};

// The boss floor with every unit slot taken (pickups in a corner fill what the table leaves free):
// the shoggoth's blobs and the nightgaunts' forks that find no slot are not counted, so defeating
// the monsters present clears the game.
TEST_F(FullTable, EveryMonsterPresentDefeatedOnAFullBossFloorClearsTheGame) {
    for (int floor = 1; floor <= 10; ++floor) setUpFloor(game);
    // The spawn itself is the loop's work; -1 says that no slot is free.
    while (spawnUnit(game, Unit::Type::lifeUp, -290, -220) != -1) {
    }
    ASSERT_EQ(liveUnits(), GameState::unitCount - 1);
    input.run(game, 61);  // the countdown

    // Only the boss and the nightgaunts while the table is full: each hit and each fork needs a slot.
    const int bossStart = liveMonsters();
    for (int i = 0; i < 600; ++i) {
        shootAndUpdate([](Unit::Type t) { return t == Unit::Type::shoggoth || t == Unit::Type::nightgaunt; });
        // Compared after each update, so a failed spawn that still raised the count shows at once.
        ASSERT_EQ(intVar(CommonSlot::monstersLeft), liveMonsters()) << "update " << i;
    }
    EXPECT_LT(liveMonsters(), bossStart);

    // The limit ends the loop if the count never reaches zero; gameOver is also true for a lost
    // game, hence the check on the player below.
    for (int i = 0; i < 6000 && !gameOver(game); ++i) {
        shootAndUpdate([](Unit::Type) { return true; });
        ASSERT_EQ(intVar(CommonSlot::monstersLeft), liveMonsters()) << "update " << i;
    }
    EXPECT_TRUE(gameOver(game));
    EXPECT_TRUE(game.units[0].alive) << "cleared, not lost";
    EXPECT_EQ(liveMonsters(), 0);
}

}  // namespace
