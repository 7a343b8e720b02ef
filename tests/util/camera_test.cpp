// Camera: the frame's projection read back from GL, the lens and angle modes, the saved matrix mode.
#include "util/camera.hpp"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>

#include "support/sdl_fixture.hpp"

namespace {

using util::Camera;
using Matrix = std::array<double, 16>;

// Reads the projection matrix whatever the current matrix mode is. The order is GL's column-major
// one: row r of column c is m[c * 4 + r].
Matrix projection() {
    Matrix m{};
    glGetDoublev(GL_PROJECTION_MATRIX, m.data());
    return m;
}

// Clip-space x, y, z of a world point under a column-major matrix, divided by w.
std::array<double, 3> project(const Matrix& m, const double x, const double y, const double z) {
    // The bottom row of the matrix. It gives 1 for an orthographic lens, while a perspective one
    // makes it grow with the distance from the eye.
    const double w = m[3] * x + m[7] * y + m[11] * z + m[15];
    return {(m[0] * x + m[4] * y + m[8] * z + m[12]) / w,
            (m[1] * x + m[5] * y + m[9] * z + m[13]) / w,
            (m[2] * x + m[6] * y + m[10] * z + m[14]) / w};
}

// GL keeps its matrices in single precision.
class CameraTest : public testsupport::GlTest {
protected:
    // The camera's settings are static and outlive a test, so all of them are set again here;
    // otherwise the values of the lens and angle test would leak into the next one.
    void SetUp() override {
        // What every frame's update sets.
        Camera::lensMode = Camera::orthographic;
        // Left, right, bottom, top, near, far. Near is the larger number, which turns the depth
        // round: what is closer to the eye gets the greater depth.
        const double lens[6] = {-320, 320, -240, 240, 10000, 10};
        std::copy(std::begin(lens), std::end(lens), Camera::lens);
        Camera::eye[0] = 0, Camera::eye[1] = 0, Camera::eye[2] = 1000;
        Camera::angleMode = Camera::absolute;
        Camera::target[0] = 0, Camera::target[1] = 0, Camera::target[2] = 0;
        Camera::up[0] = 0, Camera::up[1] = 1, Camera::up[2] = 0;
        glViewport(0, 0, 640, 480);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
};

TEST_F(CameraTest, FrameValuesMapTheWorldOntoTheWindowWithDepthTowardTheEye) {
    Camera::apply();
    const Matrix m = projection();
    // Half of 640 x 480, so one world unit is one pixel and this point is the window's upper right
    // corner, (1, 1) in clip space.
    const auto corner = project(m, 320, 240, 0);
    EXPECT_NEAR(corner[0], 1, 1e-6);
    EXPECT_NEAR(corner[1], 1, 1e-6);
    const auto other = project(m, -320, -240, 0);
    EXPECT_NEAR(other[0], -1, 1e-6);
    EXPECT_NEAR(other[1], -1, 1e-6);
    // World z -9000 is eye distance 10000 (depth 0), z 990 eye distance 10 (depth 1).
    EXPECT_NEAR(project(m, 0, 0, -9000)[2], -1, 1e-6);
    EXPECT_NEAR(project(m, 0, 0, 990)[2], 1, 1e-6);

    // A point drawn at the world origin lands in the middle of the window.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Texturing or blending left on by earlier drawing could change the plain white that the pixel
    // checks expect.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor4d(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glVertex2d(-1, -1);
    glVertex2d(1, -1);
    glVertex2d(1, 1);
    glVertex2d(-1, 1);
    glEnd();
    // The quad reaches one unit either side of the centre and so covers columns and rows 319 and
    // 320. Column 317 and row 237 lie just outside it and keep the clear colour.
    EXPECT_EQ(testsupport::readPixel(320, 240).r, 255);
    EXPECT_EQ(testsupport::readPixel(317, 240).r, 0);
    EXPECT_EQ(testsupport::readPixel(320, 237).r, 0);
}

TEST_F(CameraTest, ApplyLeavesTheMatrixModeAsItFoundIt) {
    // Three different modes, so an apply that always ended in one fixed mode would fail for the
    // other two.
    for (const GLenum mode : {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE}) {
        glMatrixMode(mode);
        Camera::apply();
        GLint now = 0;
        glGetIntegerv(GL_MATRIX_MODE, &now);
        EXPECT_EQ(static_cast<GLenum>(now), mode);
    }
    glMatrixMode(GL_MODELVIEW);
}

TEST_F(CameraTest, LensAndAngleModesLoadTheMatchingGlCalls) {
    // Six different numbers, so swapped arguments show up. The perspective case reads the first
    // four as field of view, aspect, near and far.
    const double lens[6] = {2, 3, 1, 4, 5, 50};
    std::copy(std::begin(lens), std::end(lens), Camera::lens);
    Camera::eye[0] = 1, Camera::eye[1] = 2, Camera::eye[2] = 30;
    // In absolute mode this is the point looked at. In relative mode it is added to the eye: (1,
    // 2, 30) + (0.5, -1, -10) = (1.5, 1, 20), the centre in the perspective case's reference.
    Camera::target[0] = 0.5, Camera::target[1] = -1, Camera::target[2] = -10;

    struct Case {
        // Plain ints, so that the table can also hold 7, which stands for no mode.
        int lens, angle;
        void (*reference)();
    };
    const Case cases[] = {
        {Camera::orthographic, Camera::absolute,
         [] { glOrtho(2, 3, 1, 4, 5, 50); gluLookAt(1, 2, 30, 0.5, -1, -10, 0, 1, 0); }},
        {Camera::frustum, Camera::absolute,
         [] { glFrustum(2, 3, 1, 4, 5, 50); gluLookAt(1, 2, 30, 0.5, -1, -10, 0, 1, 0); }},
        {Camera::perspective, Camera::relative,
         [] { gluPerspective(2, 3, 1, 4); gluLookAt(1, 2, 30, 1.5, 1, 20, 0, 1, 0); }},
        {7, 7, [] {}},  // unknown modes load nothing: identity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lens " << c.lens << " angle " << c.angle);
        // GL itself works out the expected matrix: the reference calls multiply onto an identity
        // projection, which is then read back.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        c.reference();
        const Matrix expected = projection();
        // Apply starts from another mode, so it must select the projection itself. The reference
        // matrix is still loaded there, and an apply that multiplied without resetting it first
        // would give a wrong product.
        glMatrixMode(GL_MODELVIEW);

        Camera::lensMode = static_cast<Camera::LensMode>(c.lens);
        Camera::angleMode = static_cast<Camera::AngleMode>(c.angle);
        Camera::apply();
        const Matrix actual = projection();
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6) << i;
    }
}

}  // namespace
