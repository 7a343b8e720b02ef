// 4 x 4 matrices in float, multiplied in the order and precision the fixed-function pipeline uses.
#pragma once

namespace util {

// Column-major like OpenGL's own. Each operation rounds where Mesa's matrix code rounds, so a corner
// transformed here lands on exactly the clip coordinates GL would compute for the same calls; a
// batch drawn from such corners with identity matrices covers the same pixels as the calls would.
struct FixedMatrix {
    float m[16];

    static FixedMatrix identity();
    // The current matrix of GL_MODELVIEW_MATRIX or GL_PROJECTION_MATRIX.
    static FixedMatrix fromGL(unsigned matrixName);

    // glTranslate, glRotate about (0, 0, z) only, glScale: the argument in double goes to float first.
    void translate(double x, double y, double z);
    void rotateZ(double degrees, double z);
    void scale(double x, double y, double z);

    // this * right.
    FixedMatrix operator*(const FixedMatrix& right) const;

    // The vertex (x, y, 0, 1) transformed the way the vertex stage does it: x times the first
    // column, then fused multiply-adds with the y and w terms.
    void transformPoint(float x, float y, float out[4]) const;
};

}  // namespace util
