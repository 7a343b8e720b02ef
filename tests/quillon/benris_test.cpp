// Random ranges over the seeded generator, the random cover, and one-call actor creation.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "quillon/benris.hpp"
#include "quillon/system/variables.hpp"

namespace {

using quillon::Generator;

// Inverse of the MT19937 output tempering.
std::uint32_t untemper(std::uint32_t y) {
    // The four tempering steps are undone last first. This one is its own inverse: a shift by 18
    // reads just the top 14 bits, which the step left as they were.
    y ^= y >> 18;
    // Also its own inverse: the mask has no bit below 17, and 17 + 15 = 32 falls off the word.
    y ^= (y << 15) & 0xefc60000u;
    std::uint32_t x = y;
    // The lowest 7 bits are right from the start, so four passes reach 7 + 4 * 7 = 35, past the 32
    // needed.
    for (int i = 0; i < 4; ++i) x = y ^ ((x << 7) & 0x9d2c5680u);  // each pass fixes 7 more bits
    y = x;
    // The top 11 bits are right at the start; two passes make it 33.
    for (int i = 0; i < 2; ++i) x = y ^ (x >> 11);
    return x;
}

// A generator whose current output is first and whose next one is second.
Generator generatorShowing(std::uint32_t first, std::uint32_t second) {
    std::stringstream state;
    state << untemper(first) << ' ' << untemper(second);
    // Words 2 to 623 are filler to complete the 624-word state the engine's stream operator
    // expects. They show up once a test steps past its two chosen outputs.
    for (int i = 2; i < 624; ++i) state << ' ' << i;
    state << ' ' << 0;  // position 0: the next call reads word 0 without twisting
    std::mt19937 engine;
    state >> engine;
    return Generator(engine);
}

// The range tests below rest on these two numbers. Reading current() takes nothing from the
// sequence; advance() moves it on by one output.
TEST(Generator, SeedZeroShowsTheReferenceFirstOutput) {
    Generator g(0);
    EXPECT_EQ(g.current(), 2357136044u);
    g.advance();
    EXPECT_EQ(g.current(), 2546248239u);
}

// Checks the helper itself, untempering included, before the rejection and real-number tests
// depend on it.
TEST(Generator, CraftedStateShowsTheChosenOutputs) {
    Generator g = generatorShowing(0xFFFFFFFFu, 7);
    EXPECT_EQ(g.current(), 0xFFFFFFFFu);
    g.advance();
    EXPECT_EQ(g.current(), 7u);
}

// A half-open range of one value needs no draw. Taking one anyway would shift every later number
// of a seeded sequence.
TEST(UniformInt, SingleValueRangeLeavesTheGeneratorAlone) {
    Generator g(0);
    const Generator before = g;
    EXPECT_EQ(quillon::uniformInt(5, 6, g), 5);
    EXPECT_EQ(quillon::uniformUint(9, 10, g), 9u);
    EXPECT_TRUE(g == before);
}

TEST(UniformInt, BucketOfTheCurrentOutputThenOneStep) {
    Generator g(0);
    // bucket = (2^32 - 10) / 10 + 1 = 429496730; 2357136044 / 429496730 = 5
    EXPECT_EQ(quillon::uniformInt(0, 10, g), 5);
    // The seed's second output: exactly one step was taken.
    EXPECT_EQ(g.current(), 2546248239u);
}

TEST(UniformInt, TopRemainderIsDrawnAgain) {
    // n = 3: bucket 1431655765; the top output 2^32 - 1 gives 3, which is rejected.
    Generator g = generatorShowing(0xFFFFFFFFu, 0x60000000u);
    // Accepting the top output would return -1 + 3 = 2, the excluded bound. It is dropped, and the
    // second output gives bucket 1.
    EXPECT_EQ(quillon::uniformInt(-1, 2, g), -1 + 1);  // 0x60000000 / 1431655765 = 1
}

TEST(UniformInt, StaysInsideHalfOpenRangesAndReachesEveryValue) {
    struct Case { std::int32_t low, high; };
    // The last range starts at the smallest 32-bit integer, written as a subtraction because
    // 2147483648 does not fit an int. It holds three values.
    for (const Case c : {Case{-2, 3}, Case{6, 10}, Case{0, 2}, Case{-296, 296}, Case{-2147483647 - 1, -2147483647 + 2}}) {
        Generator g(1);
        std::set<std::int32_t> seen;
        for (int i = 0; i < 20000; ++i) {
            const std::int32_t v = quillon::uniformInt(c.low, c.high, g);
            ASSERT_GE(v, c.low);
            ASSERT_LT(v, c.high);
            seen.insert(v);
        }
        // With the bounds checked above, a set as large as the range means that no value was
        // missed. The widest range has 592 values for 20000 draws, about 34 apiece, and the fixed
        // seed makes the result repeatable.
        EXPECT_EQ(static_cast<std::int64_t>(seen.size()), std::int64_t{c.high} - c.low) << c.low << ".." << c.high;
    }
}

TEST(UniformInt, EmptyRangeRaisesNamingTheBounds) {
    Generator g(0);
    try {
        quillon::uniformInt(4, 4, g);
        // FAIL records the failure and returns from the test.
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("[4, 4)"), std::string::npos) << e.what();
    }
    EXPECT_THROW(quillon::uniformReal(1, 1, g), std::exception);
}

TEST(UniformReal, LowIsReachableHighIsNot) {
    struct Case { double low, high; std::uint32_t u; double expected; };
    // The draw u runs from low at 0 to the last double below high at 2^32 - 1, so the scale is
    // (that double - low) * u / 4294967295. The last case checks a point just past the middle.
    const Case cases[] = {
        {1, 3, 0, 1},
        {1, 3, 0xFFFFFFFFu, std::nextafter(3.0, 0.0)},
        // these two round up to high in plain arithmetic
        {-0.2, 0.2, 0xFFFFFFFFu, std::nextafter(0.2, 0.0)},
        {-5, 5, 0xFFFFFFFFu, std::nextafter(5.0, 0.0)},
        {-5, 5, 0x80000000u, -5 + (std::nextafter(5.0, 0.0) + 5) * 2147483648.0 / 4294967295.0},
    };
    for (const Case& c : cases) {
        Generator g = generatorShowing(c.u, 1);
        // Compared exactly, not nearly: a result one rounding step away, such as high itself, has
        // to fail.
        EXPECT_EQ(quillon::uniformReal(c.low, c.high, g), c.expected) << c.low << " " << c.high << " " << c.u;
        EXPECT_EQ(g.current(), 1u);
    }
}

TEST(RandomCover, VisitsSevenOnceEachAndLeavesTheGeneratorAlone) {
    for (std::uint32_t seed : {0u, 1u, 12345u}) {
        Generator g(seed);
        const Generator before = g;
        std::set<int> seen;
        int visits = 0;
        for (quillon::RandomCover cover(7, g); !cover.empty(); cover.popFront()) {
            ++visits;
            seen.insert(cover.front());
        }
        // The set alone would hide a repeated value and the count alone a skipped one; together
        // they prove a permutation of 0 to 6.
        EXPECT_EQ(visits, 7);
        EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
        EXPECT_TRUE(g == before);
    }
}

TEST(RandomCover, OrdersDifferBySeed) {
    std::set<std::vector<int>> orders;
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        std::vector<int> order;
        // The generator is a temporary, gone before the loop body runs, so the cover has to carry
        // its own state.
        for (quillon::RandomCover cover(7, Generator(seed)); !cover.empty(); cover.popFront())
            order.push_back(cover.front());
        orders.insert(order);
    }
    // Twenty seeds over 5040 possible orders may collide now and then; the loose bound still
    // catches a cover that ignores its seed.
    EXPECT_GT(orders.size(), 10u);
}

TEST(CreateActor, PictureOverATextLeavesNoTrace) {
    using quillon::system::Actor;
    // Fills slot 42 with values unlike the defaults, so that a field the next creation forgets to
    // reset shows up.
    Actor& old = quillon::createText(42, u"an old text that is rather long");
    old.color = {0.1, 0.2, 0.3, 0.4};
    old.roll = {1, 2, 3};
    old.twitch[0] = 4;
    old.frame = 99;
    old.visible = false;

    Actor& picture = quillon::createPicture(42, u"chara.png", true, quillon::BasePoint::bottom, 16, 24, 16, 16, 192, false);
    EXPECT_EQ(&picture, &quillon::system::variables.actor[42]);
    EXPECT_EQ(picture.type, Actor::Type::picture);
    EXPECT_EQ(picture.value, u"chara.png");
    EXPECT_FALSE(picture.died);
    EXPECT_TRUE(picture.visible);
    EXPECT_TRUE(picture.onHUD);
    EXPECT_EQ(picture.centerpoint, quillon::BasePoint::bottom);
    EXPECT_EQ(picture.frame, 0);
    EXPECT_EQ(picture.color.a, 1);
    EXPECT_EQ(picture.roll.z, 0);
    EXPECT_EQ(picture.twitch[0], 0);
    EXPECT_EQ(picture.scale.x, 16);
    EXPECT_EQ(picture.scale.y, 24);
    // Neither side was given as 20; it is the mean of 16 and 24.
    EXPECT_EQ(picture.scale.z, 20);
    EXPECT_EQ(picture.pic.num, 192);

    // The other direction: the picture's number 192, its base point and its scale must not survive
    // into the text.
    Actor& text = quillon::createText(42, u"ア");
    EXPECT_EQ(text.type, Actor::Type::text);
    EXPECT_EQ(text.value, u"ア");
    EXPECT_TRUE(text.onHUD);
    EXPECT_EQ(text.centerpoint, quillon::BasePoint::leftTop);
    EXPECT_EQ(text.scale.x, 12);
    EXPECT_EQ(text.pic.num, 0);
}

TEST(IntVar, ReadsIntegersAndRefusesOtherTypes) {
    quillon::system::variables.common[60] = std::int32_t{-7};
    EXPECT_EQ(quillon::intVar(60), -7);
    // A real number is refused rather than cut to 1.
    quillon::system::variables.common[60] = 1.5;
    EXPECT_THROW(quillon::intVar(60), std::exception);
    // The variables are global, so the slot gets an integer back for whatever runs next.
    quillon::system::variables.common[60] = std::int32_t{0};
}

}  // namespace
