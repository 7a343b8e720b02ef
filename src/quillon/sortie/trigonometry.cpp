// The two sets of the game's trigonometry, and the one in play.
#include "quillon/sortie/trigonometry.hpp"

#include <cmath>
#include <string>

#include "quillon/sortie/logicversion.hpp"
#include "util/exception.hpp"
#include "util/portablemath.hpp"

namespace quillon::sortie {

namespace {

// The C library's, as version 1 called them (its overloads named by their double signature).
double librarySin(double x) { return std::sin(x); }
double libraryCos(double x) { return std::cos(x); }
double libraryAtan2(double y, double x) { return std::atan2(y, x); }
double libraryHypot(double x, double y) { return std::hypot(x, y); }

constexpr Trigonometry library{librarySin, libraryCos, libraryAtan2, libraryHypot};
constexpr Trigonometry portable{util::portableSin, util::portableCos, util::portableAtan2, util::portableHypot};

std::uint32_t inPlay = logicVersion;

}  // namespace

Trigonometry trig = portable;

void useLogicVersion(const std::uint32_t version) {
    UTIL_ENFORCE_MSG(version >= oldestLogicVersion && version <= logicVersion,
                     "no game logic version " + std::to_string(version));
    trig = version == 1 ? library : portable;
    inPlay = version;
}

std::uint32_t logicVersionInPlay() { return inPlay; }

}  // namespace quillon::sortie
