// A game file that calls the C library's atan2 and pow beside the game's trigonometry: two calls refused.
#include <cmath>

namespace quillon::sortie {

struct Trigonometry {
    double (*atan2)(double y, double x);
};
Trigonometry trig{nullptr};

// std::atan2(y, x) in a comment is no call.
double aim(double y, double x) { return trig.atan2(y, x) + std::atan2(y, x); }
double falloff(double d) { return std::sqrt(d) * pow(d, 0.5) + std::fmod(d, 2.0); }
double logicVersionLike(double d) { return d; }

}  // namespace quillon::sortie
