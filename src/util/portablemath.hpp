// sin, cos, atan2 and hypot that give the same bits on every IEEE-754 double build, whatever its C library.
#pragma once

namespace util {

// Whether this build's C library computes sin, cos, atan2 and hypot to the same bits as glibc's,
// which recordings of logic version 1 were hashed with: the browser's rounds some last bits apart.
#ifdef __EMSCRIPTEN__
inline constexpr bool libmAsGlibc = false;
#else
inline constexpr bool libmAsGlibc = true;
#endif

// Each is within one ulp of the exact value and follows the C library's rules for zeros, infinities
// and NaN (a NaN result is a NaN, its sign bit unspecified). They are made of +, -, *, / and sqrt
// alone, each rounded to nearest as IEEE-754 prescribes, evaluated in the order written: two builds
// agree bit for bit where the C libraries' functions differ in a last bit (glibc with and without
// FMA, musl). A build that would fuse or reorder them does not compile (portablemath.cpp).
double portableSin(double x);
double portableCos(double x);
double portableAtan2(double y, double x);
double portableHypot(double x, double y);

}  // namespace util
