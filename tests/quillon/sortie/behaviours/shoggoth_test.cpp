// The shoggoth's bursts and jumps, and the blobs hatching into monsters.
#include <cmath>

#include "quillon/benris.hpp"
#include "quillon/sortie/behaviours/vecmath.hpp"
#include "support/unit_world.hpp"

namespace behaviourtest {
namespace {

using quillon::sortie::damageCooldown;
using quillon::sortie::life;
using quillon::sortie::monstersLeft;
using quillon::sortie::score;

using quillon::sortie::pi;

using ShoggothTest = UnitWorld;

// Only the boss's slot is run through act, so the blobs are seen exactly as the burst left them,
// before any of them has moved or updated.
TEST_F(ShoggothTest, AGroundHitBurstsIntoEightBlobsAndJumps) {
    const int shoggoth = place(Unit::Type::shoggoth, 100, 50);
    setCommon(monstersLeft, 1);
    const Attack& attack = attackAt({100, 50});
    act(shoggoth);

    const Unit& boss = game().units[shoggoth];
    EXPECT_TRUE(boss.alive);
    // Two hits remain of the three it takes, even though place had zeroed this param.
    EXPECT_EQ(boss.param[0], 2);
    EXPECT_FALSE(attack.alive);
    // The eight blobs count as monsters at once and the boss still counts: 1 + 8 = 9.
    EXPECT_EQ(common(monstersLeft), 9);
    EXPECT_EQ(boss.vz, 5);
    EXPECT_NEAR(std::hypot(boss.vel.x, boss.vel.y), 4, 1e-12);
    // The blobs take the next free slots in order, the first flying along +x.
    for (int i = 0; i < 8; ++i) {
        const Unit& blob = game().units[shoggoth + 1 + i];
        ASSERT_TRUE(blob.alive);
        ASSERT_EQ(blob.type, Unit::Type::blob);
        EXPECT_EQ(blob.pos.x, 100);
        EXPECT_EQ(blob.pos.y, 50);
        // Speed 10 in steps of 45 degrees, so blob 2 flies at (0, 10) and blob 4 at (-10, 0).
        EXPECT_NEAR(blob.vel.x, 10 * std::cos(pi / 4 * i), 1e-12) << i;
        EXPECT_NEAR(blob.vel.y, 10 * std::sin(pi / 4 * i), 1e-12) << i;
        EXPECT_TRUE(std::isnan(blob.param[0]));  // set up by its own first update
    }
}

TEST_F(ShoggothTest, TheJumpAngleIsTheOnlyDrawOfAHit) {
    // The copy has to be taken before the hit. Equal generators at the end then prove that exactly
    // one number was drawn, so any extra draw in the burst fails here.
    quillon::Generator expected = game().rng;
    const double angle = quillon::uniformReal(-pi, pi, expected);
    const int shoggoth = place(Unit::Type::shoggoth, 100, 50);
    attackAt({100, 50});
    act(shoggoth);
    EXPECT_DOUBLE_EQ(game().units[shoggoth].vel.x, 4 * std::cos(angle));
    EXPECT_DOUBLE_EQ(game().units[shoggoth].vel.y, 4 * std::sin(angle));
    EXPECT_TRUE(game().rng == expected);
}

TEST_F(ShoggothTest, AnAttackPassesThroughItInTheAir) {
    const int shoggoth = place(Unit::Type::shoggoth, 100, 50);
    game().units[shoggoth].z = 30;
    game().units[shoggoth].param[0] = 3;
    // act raises this to 2, so the update under test is not the unit's first and the 3 set above
    // must survive it.
    game().units[shoggoth].age = 1;
    const Attack& attack = attackAt({100, 50});
    act(shoggoth);
    EXPECT_TRUE(attack.alive);
    EXPECT_EQ(game().units[shoggoth].param[0], 3);
    EXPECT_EQ(countAlive(Unit::Type::blob), 0);
    // One update's fall from rest. The same 0.05 gives the jump its length and height.
    EXPECT_DOUBLE_EQ(game().units[shoggoth].vz, -0.05);
}

TEST_F(ShoggothTest, AJumpLandsAboutTwoHundredUpdatesLaterAfterPeakingNear250) {
    // update never runs this cooldown down, so it lasts for the whole flight.
    setCommon(damageCooldown, 1 << 30);  // it may land on the player
    const int shoggoth = place(Unit::Type::shoggoth, 100, 50);
    attackAt({100, 50});
    update();
    game().attacks[0].alive = false;
    // Blobs left alive would hatch during the flight and act as monsters beside the boss.
    for (int i = 1; i < GameState::unitCount; ++i) {
        if (game().units[i].type == Unit::Type::blob) game().units[i].alive = false;
    }
    const Unit& boss = game().units[shoggoth];
    double peak = 0;
    int airborne = 0;
    while (boss.z > 0 || airborne == 0) {
        update();
        peak = std::max(peak, boss.z);
        ++airborne;
        ASSERT_LT(airborne, 400);
    }
    // Rising at 5 and losing 0.05 per update takes 100 updates up and 100 down; the peak is about
    // 5 * 100 / 2 = 250.
    EXPECT_NEAR(airborne, 200, 3);
    EXPECT_NEAR(peak, 250, 5);
    // The loop stops once z is no longer above 0; one more update must leave height and speed at
    // exactly 0.
    update();
    EXPECT_EQ(boss.z, 0);
    EXPECT_EQ(boss.vz, 0);
}

TEST_F(ShoggothTest, ThreeGroundHitsMakeTwentyFourBlobsAndNoLifeUp) {
    struct Case { bool easy; int blobs; int points; };
    for (const Case c : {Case{false, 24, 100}, Case{true, 12, 50}}) {
        SetUp();
        game().easyMode = c.easy;
        const int shoggoth = place(Unit::Type::shoggoth, 100, 50);
        setCommon(monstersLeft, 1);  // the boss is the floor's last monster
        int blobs = 0;
        for (int hit = 1; hit <= 3; ++hit) {
            Unit& boss = game().units[shoggoth];
            // act does not move units and an airborne boss cannot be hit, so each landing is
            // forced by hand.
            boss.z = 0;  // landed
            boss.vz = 0;
            attackAt(boss.pos);
            act(shoggoth);
            for (int i = 1; i < GameState::unitCount; ++i) {
                Unit& unit = game().units[i];
                if (unit.alive && unit.type == Unit::Type::blob) {
                    ++blobs;
                    // Cleared directly, which frees the slot but leaves monstersLeft untouched.
                    unit.alive = false;
                }
            }
            EXPECT_EQ(boss.alive, hit < 3) << "hit " << hit;
        }
        EXPECT_EQ(blobs, c.blobs);
        // Only the boss's death is taken off the count: 1 + 24 - 1 = 24, or 12 in easy mode, where
        // a hit makes four blobs.
        EXPECT_EQ(common(monstersLeft), 1 + c.blobs - 1);
        EXPECT_EQ(common(score), c.points);
        EXPECT_EQ(countAlive(Unit::Type::lifeUp), 0);
    }
}

TEST_F(ShoggothTest, ABlobShotAtAgeFiveHatchesInThatUpdate) {
    // Spawned without place, whose zeroed params would hide that a blob starts with NaN ones.
    const int blob = quillon::sortie::spawnUnit(game(), Unit::Type::blob, 100, 50);
    for (int i = 0; i < 4; ++i) act(blob);
    const Attack& attack = attackAt({100, 50}, Attack::Type::orbit, {3, 4});
    const quillon::Generator before = game().rng;
    act(blob);

    const Unit& unit = game().units[blob];
    // Even an orbit is used up by a blob, whereas it flies on through a takoshirataki.
    EXPECT_FALSE(attack.alive);
    EXPECT_TRUE(unit.alive);
    EXPECT_GE(static_cast<int>(unit.type), 1);
    EXPECT_LE(static_cast<int>(unit.type), 7);
    EXPECT_EQ(unit.age, 0);
    EXPECT_EQ(unit.param[0], 0);
    EXPECT_TRUE(std::isnan(unit.param[1]));  // a hatched takoshirataki counts as released
    EXPECT_DOUBLE_EQ(unit.vel.x, 3);
    EXPECT_DOUBLE_EQ(unit.vel.y, 4);
    // The copy was taken after four updates, so this change is the draw of the kind, made only on
    // hatching.
    EXPECT_FALSE(game().rng == before);
}

TEST_F(ShoggothTest, AnUnshotBlobHatchesAtItsDrawnAgeIntoTheDrawnKind) {
    const Unit::Type kinds[] = {
        Unit::Type::takoshirataki, Unit::Type::ghoul, Unit::Type::lengSpider, Unit::Type::moonbeast,
        Unit::Type::gug, Unit::Type::shantak, Unit::Type::nightgaunt,
    };
    for (int trial = 0; trial < 20; ++trial) {
        SetUp();
        // Starts each trial further along the generator, to cover different ages and kinds.
        for (int skip = 0; skip < trial; ++skip) game().rng.advance();
        quillon::Generator expected = game().rng;
        // The upper bound is exclusive: ages run from 40 to 99, and the kind index below from 0 to
        // 6. The age must be drawn before the kind.
        const int hatchAge = quillon::uniformInt(40, 100, expected);
        const Unit::Type kind = kinds[quillon::uniformInt(0, 7, expected)];

        const int blob = quillon::sortie::spawnUnit(game(), Unit::Type::blob, 100, 50);
        game().units[blob].vel = {10, 0};
        for (int age = 1; age < hatchAge; ++age) {
            act(blob);
            ASSERT_EQ(game().units[blob].type, Unit::Type::blob) << "age " << age;
        }
        // Each update as a blob keeps 0.9 of the speed; hatching at 40 means 39 such updates,
        // leaving about 0.16.
        EXPECT_NEAR(game().units[blob].vel.x, 10 * std::pow(0.9, hatchAge - 1), 1e-9);
        act(blob);
        EXPECT_EQ(game().units[blob].type, kind);
        EXPECT_EQ(game().units[blob].age, 0);
        EXPECT_TRUE(game().rng == expected);
    }
}

TEST_F(ShoggothTest, TouchingABlobDoesNoHarm) {
    // The player stands at this very spot, so the two overlap fully.
    const int blob = quillon::sortie::spawnUnit(game(), Unit::Type::blob, 0, 0);
    act(blob);
    EXPECT_EQ(common(life), 3);
}

}  // namespace
}  // namespace behaviourtest
