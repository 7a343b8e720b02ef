// Matrix products rounded as the fixed-function pipeline rounds them.
#include "util/fixedmatrix.hpp"

// Every product rounds on its own, as in Mesa's C code: no multiply-add may be fused behind our back
// (the one in transformPoint is the vertex stage's own and written out), whatever the target offers.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#else
#pragma GCC optimize("fp-contract=off")
#endif

#include <GL/gl.h>

#include <cmath>

namespace util {

namespace {
// Element (row, column) of a column-major matrix.
constexpr int at(int row, int column) { return column * 4 + row; }
}  // namespace

FixedMatrix FixedMatrix::identity() {
    return FixedMatrix{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

FixedMatrix FixedMatrix::fromGL(unsigned matrixName) {
    FixedMatrix result;
    glGetFloatv(static_cast<GLenum>(matrixName), result.m);
    return result;
}

void FixedMatrix::translate(double xd, double yd, double zd) {
    const float x = static_cast<float>(xd), y = static_cast<float>(yd), z = static_cast<float>(zd);
    for (int r = 0; r < 4; ++r) m[12 + r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
}

void FixedMatrix::rotateZ(double degrees, double zd) {
    const float angle = static_cast<float>(degrees);
    const float z = static_cast<float>(zd);
    if (angle == 0.0f || z == 0.0f) return;
    // The angle goes to radians in double, the sine and cosine are single precision.
    const float radians = static_cast<float>(angle * M_PI / 180.0);
    float s = std::sin(radians);
    const float c = std::cos(radians);
    if (z < 0) s = -s;
    FixedMatrix rotation = identity();
    rotation.m[at(0, 0)] = c;
    rotation.m[at(1, 1)] = c;
    rotation.m[at(0, 1)] = -s;
    rotation.m[at(1, 0)] = s;
    *this = *this * rotation;
}

void FixedMatrix::scale(double xd, double yd, double zd) {
    const float x = static_cast<float>(xd), y = static_cast<float>(yd), z = static_cast<float>(zd);
    for (int r = 0; r < 4; ++r) {
        m[r] *= x;
        m[4 + r] *= y;
        m[8 + r] *= z;
    }
}

FixedMatrix FixedMatrix::operator*(const FixedMatrix& b) const {
    FixedMatrix p;
    for (int i = 0; i < 4; ++i) {
        const float ai0 = m[at(i, 0)], ai1 = m[at(i, 1)], ai2 = m[at(i, 2)], ai3 = m[at(i, 3)];
        for (int j = 0; j < 4; ++j) {
            p.m[at(i, j)] = ai0 * b.m[at(0, j)] + ai1 * b.m[at(1, j)] + ai2 * b.m[at(2, j)] + ai3 * b.m[at(3, j)];
        }
    }
    return p;
}

void FixedMatrix::transformPoint(float x, float y, float out[4]) const {
    for (int r = 0; r < 4; ++r) {
        float t = x * m[r];
        t = std::fma(y, m[4 + r], t);
        out[r] = t + m[12 + r];
    }
}

}  // namespace util
