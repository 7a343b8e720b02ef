// The portable sin, cos, atan2 and hypot: exact argument reduction, then minimax polynomials in plain double arithmetic.
//
// The method is the classic one of Sun's freely distributable fdlibm (whose minimax coefficients are
// used below): sin and cos reduce x to r in [-pi/4, pi/4] with x = n * pi/2 + r, r kept as a sum
// hi + lo of two doubles, and evaluate an odd or even polynomial in r; atan2 reduces |y/x| to one of
// five intervals around 0, 0.5, 1, 1.5 and infinity and evaluates an odd polynomial there. hypot is
// the square root of a sum of exact squares (Dekker's products), corrected by one Newton step.
#include "util/portablemath.hpp"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

// Every line below relies on each operation being rounded on its own, to double, as written.
#if defined(__FAST_MATH__)
#error "portablemath must not be built with -ffast-math: its results would depend on the compiler"
#endif
#if FLT_EVAL_METHOD != 0
#error "portablemath needs SSE-style double arithmetic (FLT_EVAL_METHOD 0), not x87's extended precision"
#endif

namespace util {

namespace {

std::uint64_t bitsOf(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

double fromBits(std::uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

int biasedExponent(double x) { return static_cast<int>((bitsOf(x) >> 52) & 0x7ff); }

// 2^k for a k whose power is a normal double.
double powerOfTwo(int k) { return fromBits(static_cast<std::uint64_t>(k + 1023) << 52); }

// A value carried as the unevaluated sum hi + lo, lo far below hi.
struct Sum {
    double hi;
    double lo;
};

// Knuth's two-sum: a + b exactly, whatever their order.
Sum twoSum(double a, double b) {
    const double s = a + b;
    const double bPart = s - a;
    const double aPart = s - bPart;
    return {s, (a - aPart) + (b - bPart)};
}

// Dekker's product a * b exactly, with Veltkamp's split into 26-bit halves instead of a fused
// multiply-add (there is none on every machine, and the build forbids the compiler one).
Sum twoProduct(double a, double b) {
    constexpr double splitter = 134217729.0;  // 2^27 + 1
    const double ca = splitter * a;
    const double aHigh = ca - (ca - a);
    const double aLow = a - aHigh;
    const double cb = splitter * b;
    const double bHigh = cb - (cb - b);
    const double bLow = b - bHigh;
    const double p = a * b;
    return {p, (((aHigh * bHigh - p) + aHigh * bLow) + aLow * bHigh) + aLow * bLow};
}

constexpr double quarterPi = 0x1.921fb54442d18p-1;
constexpr double halfPi = 0x1.921fb54442d18p+0;
constexpr double halfPiLow = 0x1.1a62633145c07p-54;  // pi/2 - halfPi
constexpr double pi = 0x1.921fb54442d18p+1;
constexpr double piLow = 0x1.1a62633145c07p-53;
constexpr double threeQuarterPi = 0x1.2d97c7f3321d2p+1;

// ---- sin and cos ----

// pi/2 in three parts for the reduction of moderate arguments: the first two have 33 significant
// bits, so that their products with a quadrant count below 2^20 are exact.
constexpr double halfPi1 = 0x1.921fb544p+0;
constexpr double halfPi2 = 0x1.0b4611a6p-34;
constexpr double halfPi3 = 0x1.3198a2e037073p-69;
constexpr double twoOverPi = 0x1.45f306dc9c883p-1;

// The first 1280 bits of the binary expansion of 2/pi, enough for the largest double.
constexpr std::uint32_t twoOverPiBits[40] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
    0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484,
    0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B,
    0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D,
};

std::uint32_t twoOverPiWord(int index) { return index >= 0 && index < 40 ? twoOverPiBits[index] : 0; }

// The 32 bits of 2/pi's expansion from bit `first` on (bit 0 weighs 1/2); bits before 0 are 0.
std::uint32_t twoOverPiAt(int first) {
    const int word = first >= 0 ? first / 32 : -((31 - first) / 32);
    const int shift = first - 32 * word;
    const std::uint64_t pair = (static_cast<std::uint64_t>(twoOverPiWord(word)) << 32) | twoOverPiWord(word + 1);
    return static_cast<std::uint32_t>(pair >> (32 - shift));
}

// x = quadrant * pi/2 + (hi + lo), |hi + lo| about pi/4 at most.
struct Reduced {
    int quadrant;
    Sum r;
};

// Payne and Hanek's reduction, exact in integers: |x| = m * 2^e, and only the bits of 2/pi that
// leave a fraction of m * 2^e * 2/pi modulo 4 matter. 192 of them, multiplied by the 53 bits of m,
// keep 128 fraction bits, more than the cancellation next to a multiple of pi/2 can take for any double.
Reduced reduceExactly(double x) {
    const std::uint64_t bits = bitsOf(x);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    // Bits of 2/pi before first = e - 2 weigh a multiple of 4 times m * 2^e.
    const int first = e - 2;
    std::uint32_t w[6];
    for (int k = 0; k < 6; ++k) w[5 - k] = twoOverPiAt(first + 32 * k);
    const std::uint32_t mm[2] = {static_cast<std::uint32_t>(m), static_cast<std::uint32_t>(m >> 32)};
    std::uint32_t product[8] = {};
    for (int i = 0; i < 2; ++i) {
        std::uint64_t carry = 0;
        for (int k = 0; k < 6; ++k) {
            const std::uint64_t t = static_cast<std::uint64_t>(mm[i]) * w[k] + product[i + k] + carry;
            product[i + k] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        product[i + 6] = static_cast<std::uint32_t>(carry);
    }
    // |x| * 2/pi modulo 4 is product * 2^-190: its two integer bits, then 128 fraction bits.
    int quadrant = static_cast<int>(product[5] >> 30);
    std::uint64_t high = (static_cast<std::uint64_t>(product[5] & 0x3fffffff) << 34) |
                         (static_cast<std::uint64_t>(product[4]) << 2) | (product[3] >> 30);
    std::uint64_t low = (static_cast<std::uint64_t>(product[3] & 0x3fffffff) << 34) |
                        (static_cast<std::uint64_t>(product[2]) << 2) | (product[1] >> 30);
    bool negative = false;
    if ((high >> 63) != 0) {
        // A fraction of a half or more is the next quadrant less its complement.
        quadrant += 1;
        negative = true;
        low = ~low + 1;
        high = ~high + (low == 0 ? 1 : 0);
    }
    if (high == 0 && low == 0) return {quadrant & 3, {0.0, 0.0}};
    int zeros = 0;
    while ((high >> 63) == 0) {
        high = (high << 1) | (low >> 63);
        low <<= 1;
        ++zeros;
    }
    // The fraction as two doubles of 53 bits each, exact.
    const double fHigh = static_cast<double>(high >> 11) * powerOfTwo(-53 - zeros);
    const double fLow = static_cast<double>(((high & 0x7ff) << 42) | (low >> 22)) * powerOfTwo(-106 - zeros);
    const Sum f = twoSum(fHigh, fLow);
    const Sum p = twoProduct(f.hi, halfPi);
    Sum r = twoSum(p.hi, p.lo + (f.hi * halfPiLow + f.lo * halfPi));
    if (negative) r = {-r.hi, -r.lo};
    if (x < 0) return {(-quadrant) & 3, {-r.hi, -r.lo}};
    return {quadrant & 3, r};
}

// Cody and Waite's reduction for |x| below 2^20, where it is exact but for the last part of pi/2;
// an r so close to 0 that this part would matter is reduced exactly instead.
Reduced reduce(double x) {
    const double ax = std::fabs(x);
    if (ax >= 0x1p20) return reduceExactly(x);
    const double n = (ax * twoOverPi + 0x1.8p52) - 0x1.8p52;
    const double t = ax - n * halfPi1;
    const Sum r = twoSum(t, -(n * halfPi2));
    const Sum reduced = twoSum(r.hi, r.lo - n * halfPi3);
    if (std::fabs(reduced.hi) < 0x1p-30) return reduceExactly(x);
    const int quadrant = static_cast<int>(n);
    if (x < 0) return {(-quadrant) & 3, {-reduced.hi, -reduced.lo}};
    return {quadrant & 3, reduced};
}

// sin(x + y) for |x + y| <= pi/4 (about), y far below x.
double sinKernel(double x, double y) {
    constexpr double s1 = -1.66666666666666324348e-01;
    constexpr double s2 = 8.33333333332248946124e-03;
    constexpr double s3 = -1.98412698298579493134e-04;
    constexpr double s4 = 2.75573137070700676789e-06;
    constexpr double s5 = -2.50507602534068634195e-08;
    constexpr double s6 = 1.58969099521155010221e-10;
    const double z = x * x;
    const double v = z * x;
    const double r = s2 + z * (s3 + z * (s4 + z * (s5 + z * s6)));
    return x - ((z * (0.5 * y - v * r) - y) - v * s1);
}

// cos(x + y) for |x + y| <= pi/4 (about), y far below x.
double cosKernel(double x, double y) {
    constexpr double c1 = 4.16666666666666019037e-02;
    constexpr double c2 = -1.38888888888741095749e-03;
    constexpr double c3 = 2.48015872894767294178e-05;
    constexpr double c4 = -2.75573143513906633035e-07;
    constexpr double c5 = 2.08757232129817482790e-09;
    constexpr double c6 = -1.13596475577881948265e-11;
    const double z = x * x;
    const double zz = z * z;
    const double r = z * (c1 + z * (c2 + z * c3)) + zz * zz * (c4 + z * (c5 + z * c6));
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    // 1 - hz rounded, plus what its rounding lost, plus the rest of the series.
    return w + (((1.0 - w) - hz) + (z * r - x * y));
}

// ---- atan2 ----

// atan(a) for a >= 0 (infinity included), as a sum whose low part holds what the high part's rounding lost.
Sum atanOfNonNegative(double a) {
    constexpr double atanHigh[4] = {0x1.dac670561bb4fp-2, 0x1.921fb54442d18p-1, 0x1.f730bd281f69bp-1,
                                    0x1.921fb54442d18p+0};  // atan 0.5, 1, 1.5, infinity
    constexpr double atanLow[4] = {0x1.a2b7f222f65e2p-56, 0x1.1a62633145c07p-55, 0x1.007887af0cbbdp-56,
                                   0x1.1a62633145c07p-54};
    constexpr double t0 = 3.33333333333329318027e-01;
    constexpr double t1 = -1.99999999998764832476e-01;
    constexpr double t2 = 1.42857142725034663711e-01;
    constexpr double t3 = -1.11111104054623557880e-01;
    constexpr double t4 = 9.09088713343650656196e-02;
    constexpr double t5 = -7.69187620504482999495e-02;
    constexpr double t6 = 6.66107313738753120669e-02;
    constexpr double t7 = -5.83357013379057348645e-02;
    constexpr double t8 = 4.97687799461593236017e-02;
    constexpr double t9 = -3.65315727442169155270e-02;
    constexpr double t10 = 1.62858201153657823623e-02;
    if (a >= 0x1p66) return {atanHigh[3], atanLow[3]};
    int id = -1;
    if (a < 0.4375) {
        if (a < 0x1p-27) return {a, 0.0};
    } else if (a < 1.1875) {
        if (a < 0.6875) {
            id = 0;
            a = (2.0 * a - 1.0) / (2.0 + a);
        } else {
            id = 1;
            a = (a - 1.0) / (a + 1.0);
        }
    } else if (a < 2.4375) {
        id = 2;
        a = (a - 1.5) / (1.0 + 1.5 * a);
    } else {
        id = 3;
        a = -1.0 / a;
    }
    const double z = a * a;
    const double w = z * z;
    // Odd and even powers summed apart, as the coefficients were fitted.
    const double s1 = z * (t0 + w * (t2 + w * (t4 + w * (t6 + w * (t8 + w * t10)))));
    const double s2 = w * (t1 + w * (t3 + w * (t5 + w * (t7 + w * t9))));
    if (id < 0) return twoSum(a, -(a * (s1 + s2)));
    return twoSum(atanHigh[id], a - (a * (s1 + s2) - atanLow[id]));
}

}  // namespace

double portableSin(double x) {
    const double ax = std::fabs(x);
    if (!(ax <= DBL_MAX)) return x - x;  // NaN for NaN and the infinities
    if (ax <= quarterPi) return ax < 0x1p-27 ? x : sinKernel(x, 0.0);
    const Reduced reduced = reduce(x);
    const Sum r = reduced.r;
    switch (reduced.quadrant) {
    case 0: return sinKernel(r.hi, r.lo);
    case 1: return cosKernel(r.hi, r.lo);
    case 2: return -sinKernel(r.hi, r.lo);
    default: return -cosKernel(r.hi, r.lo);
    }
}

double portableCos(double x) {
    const double ax = std::fabs(x);
    if (!(ax <= DBL_MAX)) return x - x;
    if (ax <= quarterPi) return ax < 0x1p-27 ? 1.0 : cosKernel(x, 0.0);
    const Reduced reduced = reduce(x);
    const Sum r = reduced.r;
    switch (reduced.quadrant) {
    case 0: return cosKernel(r.hi, r.lo);
    case 1: return -sinKernel(r.hi, r.lo);
    case 2: return -cosKernel(r.hi, r.lo);
    default: return sinKernel(r.hi, r.lo);
    }
}

double portableAtan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool yNegative = std::signbit(y);
    const bool xNegative = std::signbit(x);
    if (x == 1.0) {
        const Sum z = atanOfNonNegative(std::fabs(y));
        return yNegative ? -(z.hi + z.lo) : z.hi + z.lo;
    }
    if (y == 0) {
        if (!xNegative) return y;  // +0 or -0, as y
        return yNegative ? -pi : pi;
    }
    if (x == 0) return yNegative ? -halfPi : halfPi;
    if (std::isinf(x)) {
        if (std::isinf(y)) {
            const double corner = xNegative ? threeQuarterPi : quarterPi;
            return yNegative ? -corner : corner;
        }
        const double edge = xNegative ? pi : 0.0;
        return yNegative ? -edge : edge;
    }
    if (std::isinf(y)) return yNegative ? -halfPi : halfPi;
    const int k = biasedExponent(y) - biasedExponent(x);
    Sum z;
    if (k > 60) {
        z = {halfPi, halfPiLow};  // |y/x| > 2^60
    } else if (xNegative && k < -60) {
        z = {0.0, 0.0};  // pi less a tiny angle rounds to pi
    } else {
        // atan of the rounded quotient, moved by the quotient's rounding error times atan's slope there.
        double ay = std::fabs(y);
        double ax = std::fabs(x);
        // Scaled exactly by a power of two where needed, so that q * ax below neither overflows nor
        // leaves the normal range, where its rounding error is found exactly. A quotient far below
        // 2^-1000 needs no correction.
        bool correct = true;
        if (ay < 0x1p-960 && ax < 0x1p400) {
            ay *= 0x1p600;
            ax *= 0x1p600;
        } else if (ay > 0x1p900 || ax > 0x1p900) {
            correct = ay > 0x1p-300 && ax > 0x1p-300;
            if (correct) {
                ay *= 0x1p-600;
                ax *= 0x1p-600;
            }
        }
        const double q = ay / ax;
        z = atanOfNonNegative(q);
        if (correct) {
            const Sum back = twoProduct(q, ax);
            z.lo += (((ay - back.hi) - back.lo) / ax) / (1.0 + q * q);
        }
    }
    if (!xNegative) {
        const double angle = z.hi + z.lo;
        return yNegative ? -angle : angle;
    }
    // pi - z, with the part of pi that a double misses.
    const Sum fromPi = twoSum(pi, -z.hi);
    const double angle = fromPi.hi + ((fromPi.lo + piLow) - z.lo);
    return yNegative ? -angle : angle;
}

double portableHypot(double x, double y) {
    if (std::isinf(x) || std::isinf(y)) return HUGE_VAL;  // even beside a NaN
    if (std::isnan(x) || std::isnan(y)) return x + y;
    double a = std::fabs(x);
    double b = std::fabs(y);
    if (a < b) {
        const double t = a;
        a = b;
        b = t;
    }
    if (b == 0) return a;
    const int ea = biasedExponent(a);
    const int eb = biasedExponent(b);
    // b is below half an ulp of a: a + b rounds to a.
    if (ea - eb > 60) return a + b;
    // Scaled by a power of two, exactly, so that no square overflows or falls below the normal range.
    double scale = 1.0;
    if (ea > 1023 + 500) {
        a *= 0x1p-600;
        b *= 0x1p-600;
        scale = 0x1p600;
    } else if (eb < 1023 - 500) {
        a *= 0x1p600;
        b *= 0x1p600;
        scale = 0x1p-600;
    }
    const Sum a2 = twoProduct(a, a);
    const Sum b2 = twoProduct(b, b);
    const double s = a2.hi + b2.hi;
    const double sLow = ((a2.hi - s) + b2.hi) + (a2.lo + b2.lo);
    double h = std::sqrt(s);
    // One Newton step on the rest of the sum that the first root missed.
    const Sum h2 = twoProduct(h, h);
    const double rest = ((s - h2.hi) - h2.lo) + sLow;
    h += rest / (2.0 * h);
    return h * scale;
}

}  // namespace util
