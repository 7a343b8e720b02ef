// The game's trigonometry: each logic version's functions, and only the versions the program plays.
#include <gtest/gtest.h>

#include <cmath>

#include "quillon/sortie/logicversion.hpp"
#include "quillon/sortie/trigonometry.hpp"
#include "util/exception.hpp"
#include "util/portablemath.hpp"

namespace {

using namespace quillon::sortie;

// Arguments where Debian 12's glibc (with FMA code or without) and the portable functions give
// neighbouring doubles, so that each check tells the two sets apart.
constexpr double sinAngle = 0x1.d87edb63681c9p+2;
constexpr double cosAngle = 0x1.197c987c952c4p+0;
constexpr double y = -0x1.5a00851dddd97p+7, x = -0x1.10010a3bbbb2ep+6;  // atan2
constexpr double a = -0x1.5e8710b8628dp+3, b = -0x1.052ab49b37e66p+6;   // hypot

// The C library's answer at run time: with constant arguments the compiler would fold the call into
// its own correctly rounded value, which is not what the library computes.
double atRunTime(double (*f)(double), double v) {
    volatile double argument = v;
    return f(argument);
}
double atRunTime(double (*f)(double, double), double v, double w) {
    volatile double first = v, second = w;
    return f(first, second);
}
double (*const librarySin)(double) = std::sin;
double (*const libraryCos)(double) = std::cos;
double (*const libraryAtan2)(double, double) = std::atan2;
double (*const libraryHypot)(double, double) = std::hypot;

TEST(Trigonometry, EachLogicVersionComputesWithItsOwnFunctions) {
    EXPECT_EQ(logicVersionInPlay(), logicVersion) << "a program starts with the newest";
    EXPECT_EQ(trig.cos(cosAngle), util::portableCos(cosAngle));

    useLogicVersion(1);
    EXPECT_EQ(logicVersionInPlay(), 1u);
    EXPECT_EQ(trig.sin(sinAngle), atRunTime(librarySin, sinAngle));
    EXPECT_EQ(trig.cos(cosAngle), atRunTime(libraryCos, cosAngle));
    EXPECT_EQ(trig.atan2(y, x), atRunTime(libraryAtan2, y, x));
    EXPECT_EQ(trig.hypot(a, b), atRunTime(libraryHypot, a, b));

    useLogicVersion(2);
    EXPECT_EQ(trig.sin(sinAngle), util::portableSin(sinAngle));
    EXPECT_EQ(trig.cos(cosAngle), util::portableCos(cosAngle));
    EXPECT_EQ(trig.atan2(y, x), util::portableAtan2(y, x));
    EXPECT_EQ(trig.hypot(a, b), util::portableHypot(a, b));
}

TEST(Trigonometry, AVersionTheProgramDoesNotPlayIsRefusedAndTheOneInPlayStays) {
    useLogicVersion(1);
    for (const std::uint32_t version : {0u, logicVersion + 1, 0xffffffffu}) {
        EXPECT_THROW(useLogicVersion(version), util::Exception) << version;
        EXPECT_EQ(logicVersionInPlay(), 1u);
        EXPECT_EQ(trig.cos(cosAngle), atRunTime(libraryCos, cosAngle));
    }
    useLogicVersion(logicVersion);
}

}  // namespace
