// FixedMatrix against GL's own matrix stack: the same translate, turn and scale calls on the same
// starting matrix give bit-identical floats. If a Mesa ever rounds differently, this names the step.
#include "util/fixedmatrix.hpp"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "support/sdl_fixture.hpp"

namespace {

class FixedMatrixTest : public testsupport::GlTest {};

void expectSame(const util::FixedMatrix& mine, const char* step) {
    const util::FixedMatrix gl = util::FixedMatrix::fromGL(GL_MODELVIEW_MATRIX);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(std::memcmp(&mine.m[i], &gl.m[i], sizeof(float)), 0)
        << step << ": element " << i << " is " << mine.m[i] << ", GL has " << gl.m[i];
}

TEST_F(FixedMatrixTest, TranslateTurnScaleAsGLDoesThem) {
    // An actor's calls from the camera's view, with awkward fractions and angles of every quadrant.
    const struct { double x, y, z, degrees, sx, sy; } actors[] = {
        {0, 0, 0, 0, 20, 20},          {123.456, -78.9, 0.1, 30, 32, 32},
        {-319.99, 239.5, 0, -173.7, 0.3, 7}, {1e-3, 1e4, 3, 90, 640, 480},
        {17.25, -0.125, 0, 359.99, 1.5, 1.5}, {-45.1, 12.7, 0, 1e-4, -16, 16},
    };
    glMatrixMode(GL_MODELVIEW);
    for (const auto& a : actors) {
        glLoadIdentity();
        glOrtho(-320, 320, -240, 240, 10000, 10);  // a starting matrix that is not the identity
        glTranslated(0.37, -1.3, -1000);
        util::FixedMatrix mine = util::FixedMatrix::fromGL(GL_MODELVIEW_MATRIX);
        glTranslated(a.x, a.y, a.z);
        mine.translate(a.x, a.y, a.z);
        expectSame(mine, "translate");
        glRotated(a.degrees, 0, 0, -1);
        mine.rotateZ(a.degrees, -1);
        expectSame(mine, "rotate");
        glScaled(a.sx, a.sy, 20);
        mine.scale(a.sx, a.sy, 20);
        expectSame(mine, "scale");
        glRotated(a.degrees, 0, 0, 1);
        mine.rotateZ(a.degrees, 1);
        expectSame(mine, "rotate the other way");
    }
    glLoadIdentity();
}

// glMultMatrixf is the same product as operator*: this * right.
TEST_F(FixedMatrixTest, ProductAsGLMultipliesMatrices) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glOrtho(-320.5, 320, -240, 241.25, 10, -7);
    glRotated(33.3, 0, 0, 1);
    const util::FixedMatrix left = util::FixedMatrix::fromGL(GL_MODELVIEW_MATRIX);
    util::FixedMatrix right = util::FixedMatrix::identity();
    right.translate(5.5, -7.25, 1);
    right.rotateZ(-71, -1);
    right.scale(3.3, 0.7, 1);
    glMultMatrixf(right.m);
    expectSame(left * right, "product");
    glLoadIdentity();
}

}  // namespace
