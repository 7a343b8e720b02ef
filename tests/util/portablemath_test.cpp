// The portable trigonometry: close to the C library's everywhere, its rules for zeros, infinities and
// NaN, and the exact bits pinned, so that a build computing any of them otherwise fails here.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "util/portablemath.hpp"

namespace {

using util::portableAtan2;
using util::portableCos;
using util::portableHypot;
using util::portableSin;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double pi = 0x1.921fb54442d18p+1;

std::uint64_t bitsOf(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// How many doubles lie between a and b (0 when they are the same double; signed zeros are one).
std::uint64_t ulpsApart(double a, double b) {
    if (a == b) return 0;
    // Doubles ordered as integers: negative ones mirrored below zero.
    const auto ordered = [](double x) {
        const std::int64_t bits = static_cast<std::int64_t>(bitsOf(x));
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    };
    const std::int64_t d = ordered(a) - ordered(b);
    return static_cast<std::uint64_t>(d < 0 ? -d : d);
}

// Both are within an ulp of the exact value (the C library's within half of one), so they are the
// same double or neighbours.
TEST(PortableMath, WithinOneUlpOfTheCLibraryOnATableOfArguments) {
    const double angles[] = {0x1p-1074, 0x1p-1022, 1e-300, 0x1p-28, 0x1p-27, 1e-9, 0.1, 0.5, 0x1.921fb54442d18p-1,
                             0x1.921fb54442d19p-1, 1, 0x1.921fb54442d18p+0, 2, 3, pi, 4, 5, 2 * pi, 7, 10, 33,
                             100, 355, 1000.25, 22 * pi, 1e5, 0x1p20 - 1, 0x1p20, 0x1p20 + 0.5, 1e7, 1e9,
                             0x1.921fb54442d18p+30, 1e15, 0x1p53, 1e22, 1e100, 0x1.2d97c7f3321d2p+1000, DBL_MAX};
    for (const double a : angles) {
        for (const double x : {a, -a}) {
            EXPECT_LE(ulpsApart(portableSin(x), std::sin(x)), 1u) << "sin " << std::hexfloat << x;
            EXPECT_LE(ulpsApart(portableCos(x), std::cos(x)), 1u) << "cos " << std::hexfloat << x;
        }
    }
    const double sides[] = {0x1p-1074, 1e-310, 1e-200, 1e-20, 0.25, 0.4375, 0.5, 0.6875, 1, 1.1875, 1.5,
                            2.4375, 3, 10, 1e10, 0x1p60, 0x1p66, 1e200, DBL_MAX};
    for (const double ay : sides) {
        for (const double ax : sides) {
            for (const double y : {ay, -ay}) {
                for (const double x : {ax, -ax}) {
                    EXPECT_LE(ulpsApart(portableAtan2(y, x), std::atan2(y, x)), 1u)
                        << "atan2 " << std::hexfloat << y << " " << x;
                    EXPECT_LE(ulpsApart(portableHypot(x, y), std::hypot(x, y)), 1u)
                        << "hypot " << std::hexfloat << x << " " << y;
                }
            }
        }
    }
}

// Seeded samples over the game's ranges and over every exponent: a wrong coefficient or a slip in a
// reduction shows as a larger difference somewhere.
TEST(PortableMath, WithinOneUlpOfTheCLibraryOverRandomArguments) {
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < 200000; ++i) {
        const int exponent = static_cast<int>(random() % 2000) - 1000;
        const double wide = std::ldexp(unit(random), exponent);
        const double angle = i % 2 == 0 ? unit(random) * 800 : wide;
        ASSERT_LE(ulpsApart(portableSin(angle), std::sin(angle)), 1u) << "sin " << std::hexfloat << angle;
        ASSERT_LE(ulpsApart(portableCos(angle), std::cos(angle)), 1u) << "cos " << std::hexfloat << angle;
        // A pair of the field's size, or of exponents at most 70 apart anywhere.
        const double y = i % 2 == 0 ? unit(random) * 600 : std::ldexp(unit(random), exponent + static_cast<int>(random() % 141) - 70);
        const double x = i % 2 == 0 ? unit(random) * 800 : wide;
        ASSERT_LE(ulpsApart(portableAtan2(y, x), std::atan2(y, x)), 1u) << "atan2 " << std::hexfloat << y << " " << x;
        ASSERT_LE(ulpsApart(portableHypot(x, y), std::hypot(x, y)), 1u) << "hypot " << std::hexfloat << x << " " << y;
    }
}

// The C library's answers where they are exact by rule, sign of zero included; a NaN is any NaN.
TEST(PortableMath, ZerosInfinitiesAndNaNAsTheCLibraryAnswers) {
    for (const double x : {0.0, -0.0, 0x1p-1074, -0x1p-1074, 0x1p-1022, 1e-20, -1e-20, inf, -inf, nan}) {
        const double s = portableSin(x), c = portableCos(x);
        if (std::isnan(std::sin(x))) {
            EXPECT_TRUE(std::isnan(s)) << x;
            EXPECT_TRUE(std::isnan(c)) << x;
            continue;
        }
        EXPECT_EQ(bitsOf(s), bitsOf(std::sin(x))) << std::hexfloat << x;
        EXPECT_EQ(bitsOf(c), bitsOf(std::cos(x))) << std::hexfloat << x;
    }
    // Every quadrant's edges: signed zeros, the axes, the infinities, the corners.
    const double edges[] = {0.0, -0.0, 0x1p-1074, -0x1p-1074, 1.0, -1.0, 5.0, -5.0, DBL_MAX, -DBL_MAX, inf, -inf};
    for (const double y : edges) {
        for (const double x : edges) {
            EXPECT_EQ(bitsOf(portableAtan2(y, x)), bitsOf(std::atan2(y, x))) << std::hexfloat << "atan2 " << y << " " << x;
        }
        EXPECT_TRUE(std::isnan(portableAtan2(y, nan))) << y;
        EXPECT_TRUE(std::isnan(portableAtan2(nan, y))) << y;
    }
    EXPECT_EQ(portableAtan2(0.0, 0.0), 0.0);
    EXPECT_EQ(portableAtan2(0.0, -0.0), pi);
    EXPECT_EQ(portableAtan2(-0.0, -1.0), -pi);
    // An infinite side makes hypot infinite even beside a NaN.
    EXPECT_EQ(portableHypot(inf, nan), inf);
    EXPECT_EQ(portableHypot(nan, -inf), inf);
    EXPECT_TRUE(std::isnan(portableHypot(nan, 1.0)));
    EXPECT_EQ(bitsOf(portableHypot(-0.0, 0.0)), bitsOf(0.0));
}

// Exact where the answer is a double, symmetric, and free of the overflow and underflow that
// squaring the sides would meet.
TEST(PortableMath, HypotIsExactWhereItCanBeAndNeverOverflowsOnTheWay) {
    struct Case {
        double x, y, expected;
    };
    const Case cases[] = {
        {3, 4, 5},
        {5, 12, 13},
        {-8, 15, 17},
        {0, -7, 7},
        {3e300, 4e300, 5e300},
        {0x1.8p1000, 0x1p1001, 0x1.4p1001},
        {3e-300, 4e-300, 5e-300},
        {0x1.8p-1071, 0x1p-1070, 0x1.4p-1070},  // subnormal sides
        {1, 0x1p-60, 1},
        {DBL_MAX, 1, DBL_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(portableHypot(c.x, c.y), c.expected) << c.x << " " << c.y;
        EXPECT_EQ(portableHypot(c.y, -c.x), c.expected) << c.y << " " << -c.x;
    }
    EXPECT_EQ(portableHypot(DBL_MAX, DBL_MAX), inf);  // the true value is beyond the doubles
    EXPECT_LE(ulpsApart(portableHypot(DBL_MAX / 2, DBL_MAX / 2), std::hypot(DBL_MAX / 2, DBL_MAX / 2)), 1u);
    EXPECT_LE(ulpsApart(portableHypot(1e-310, 1e-310), std::hypot(1e-310, 1e-310)), 1u);
}

// These bits are what every IEEE-754 double build computes (gcc and clang, with and without FMA
// instructions available, x86-64 and WebAssembly): a build that rounds any step otherwise, fuses a
// multiply-add or calls a library function in place of the code fails here before its recordings
// go astray. Among the arguments are some where this machine's glibc answers differently with and
// without FMA, the paths of the reductions (none, Cody-Waite, next to a multiple of pi/2, Payne-Hanek),
// each interval of atan's and the scalings of hypot.
TEST(PortableMath, PinnedBitsOnEveryBuild) {
    struct One {
        double x;
        std::uint64_t sin, cos;
    };
    const One ones[] = {
    {0x0.0000000000001p-1022, 0x0000000000000001ull, 0x3ff0000000000000ull},
    {0x1p-30, 0x3e10000000000000ull, 0x3ff0000000000000ull},
    {0x1p-1, 0x3fdeaee8744b05f0ull, 0x3fec1528065b7d50ull},
    {0x1.921fb54442d18p-1, 0x3fe6a09e667f3bccull, 0x3fe6a09e667f3bcdull},
    {0x1p+0, 0x3feaed548f090ceeull, 0x3fe14a280fb5068cull},
    {0x1p+1, 0x3fed18f6ead1b446ull, 0xbfdaa22657537205ull},
    {0x1.921fb54442d18p+1, 0x3ca1a62633145c07ull, 0xbff0000000000000ull},
    {-0x1.8p+1, 0xbfc210386db6d55bull, 0xbfefae04be85e5d2ull},
    {-0x1.66d5f026ed43p+1, 0xbfd53bde086e4b83ull, 0xbfee2ffb4e76d51aull},
    {0x1.4bc08f251d867p+2, 0xbfec83201d3d2c6eull, 0x3fdd0e2e2b44ddfeull},
    {0x1.7e0485cda5e0ap+2, 0xbfd3c6ef372fe953ull, 0x3fee6f0e134454ffull},
    {0x1.005a9d2850ff3p+3, 0x3fef9b24942fe45bull, 0xbfc4060b67a8538aull},
    {0x1.9p+6, 0xbfe03425b78c4db8ull, 0x3feb981dbf665fdfull},
    {-0x1.f44p+9, 0xbfefd948c50a7a0dull, 0x3fb8dbff75eb664full},
    {0x1.6a09e667f3bcdp+19, 0x3fefef35ec4bf5cfull, 0xbfb061abf7e6d25full},
    {0x1.921fb54442d18p+19, 0xbdc1a62633145c07ull, 0x3ff0000000000000ull},
    {0x1p+20, 0x3fd526ccb2fc8656ull, 0x3fee33ada92fe2aeull},
    {0x1.e84808p+19, 0xbfbb7bbd56f648b8ull, 0x3fefd0a79db83ee8ull},
    {0x1.2a05f2p+33, 0xbfdf334c7896a4e3ull, 0x3febf098901c931aull},
    {-0x1.0f0cf064dd592p+73, 0x3feb453ab76bf397ull, 0x3fe0be2cef01c8f4ull},
    {0x1.2d97c7f3321d2p+1000, 0x3fe67a37e710c43cull, 0x3fe6c6c4285cb9c1ull},
    {0x1.fffffffffffffp+1023, 0x3f7452fc98b34e97ull, 0xbfefffe62ecfab75ull},
    };
    for (const One& c : ones) {
        EXPECT_EQ(bitsOf(portableSin(c.x)), c.sin) << std::hexfloat << "sin " << c.x;
        EXPECT_EQ(bitsOf(portableCos(c.x)), c.cos) << std::hexfloat << "cos " << c.x;
        EXPECT_EQ(bitsOf(portableSin(-c.x)), c.sin ^ 0x8000000000000000ull) << std::hexfloat << "sin " << -c.x;
        EXPECT_EQ(bitsOf(portableCos(-c.x)), c.cos) << std::hexfloat << "cos " << -c.x;
    }
    struct Two {
        double y, x;
        std::uint64_t atan2, hypot;
    };
    const Two twos[] = {
    {0x1p+0, 0x1p+0, 0x3fe921fb54442d18ull, 0x3ff6a09e667f3bcdull},
    {-0x1.a017c3804eeap+3, 0x1.8b245e9c5d106p+6, 0xbfc0c084f2324da9ull, 0x4058e8cea4cb4f41ull},
    {-0x1.a360ed478636p+2, 0x1.5a4d1ee0a0d9fp+7, 0xbfa35dfb7584059cull, 0x4065a8c952012a93ull},
    {0x1.3333333333333p-2, 0x1p+0, 0x3fd2a73a661eaf06ull, 0x3ff0b4597bd9942cull},
    {0x1.3333333333333p-1, 0x1p+0, 0x3fe14b1dd5f90ce1ull, 0x3ff2a8b73e294fb5ull},
    {0x1p+0, 0x1.ccccccccccccdp-1, 0x3fead0be00825672ull, 0x3ff5869aba97c6f7ull},
    {0x1p+1, 0x1p+0, 0x3ff1b6e192ebbe44ull, 0x4001e3779b97f4a8ull},
    {0x1.8p+1, 0x1p+0, 0x3ff3fc176b7a8560ull, 0x40094c583ada5b53ull},
    {0x1.9p+6, -0x1p+0, 0x3ff94af0bd5a6b0full, 0x40590051eafee8b3ull},
    {-0x1.4p+2, -0x1.cp+2, 0xc0042bb5f776eb80ull, 0x40213463fa37014eull},
    {0x1.56e1fc2f8f359p-997, -0x1.2a05f2p+33, 0x400921fb54442d18ull, 0x4202a05f20000000ull},
    {0x1.7e43c8800759cp+996, 0x1.b7cdfd9d7bdbbp-34, 0x3ff921fb54442d18ull, 0x7e37e43c8800759cull},
    {0x1.7e43c8800759cp+996, -0x1.b7cdfd9d7bdbbp-34, 0x3ff921fb54442d18ull, 0x7e37e43c8800759cull},
    {0x1.8p+1, 0x1p+2, 0x3fe4978fa3269ee1ull, 0x4014000000000000ull},
    {0x1.fffffffffffffp+1022, 0x1p+1020, 0x3ff7249faa996a21ull, 0x7fe01fe03f61bad0ull},
    {0x0.000000000001p-1022, 0x0.000000000000cp-1022, 0x3fedac670561bb4full, 0x0000000000000014ull},
    {0x1.edd2f1a9fbe77p+6, -0x1.0624dd2f1a9fcp-10, 0x3ff92203d29b8009ull, 0x405edd2f1aa417baull},
    };
    for (const Two& c : twos) {
        EXPECT_EQ(bitsOf(portableAtan2(c.y, c.x)), c.atan2) << std::hexfloat << "atan2 " << c.y << " " << c.x;
        EXPECT_EQ(bitsOf(portableHypot(c.y, c.x)), c.hypot) << std::hexfloat << "hypot " << c.y << " " << c.x;
    }
}

}  // namespace
