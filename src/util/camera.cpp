// Camera: projection and look-at into the projection matrix.
#include "util/camera.hpp"

#include <GL/gl.h>
#include <GL/glu.h>

namespace util {

// Rebuilds GL_PROJECTION from the static fields on each call: the lens first, then the view
// multiplied on its right, so a vertex meets the view before the lens.
Camera::LensMode Camera::lensMode = Camera::orthographic;
// Near exceeds far, which glOrtho allows: depth runs backwards, and the plane z = 0, 1000 from the
// eye, lies within range.
double Camera::lens[6] = {-320, 320, -240, 240, 10000, 10};
double Camera::eye[3] = {0, 0, 1000};
Camera::AngleMode Camera::angleMode = Camera::absolute;
double Camera::target[3] = {0, 0, 0};
double Camera::up[3] = {0, 1, 0};

void Camera::apply() {
    GLint savedMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &savedMode);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();

    switch (lensMode) {
    case orthographic:
        glOrtho(lens[0], lens[1], lens[2], lens[3], lens[4], lens[5]);
        break;
    case frustum:
        glFrustum(lens[0], lens[1], lens[2], lens[3], lens[4], lens[5]);
        break;
    case perspective:
        gluPerspective(lens[0], lens[1], lens[2], lens[3]);
        break;
    }

    switch (angleMode) {
    case absolute:
        gluLookAt(eye[0], eye[1], eye[2], target[0], target[1], target[2], up[0], up[1], up[2]);
        break;
    case relative:
        // The offset alone gives the direction, so it must not be zero: eye (0, 0, 1000) and
        // target (0, 0, -1) look at (0, 0, 999).
        gluLookAt(eye[0], eye[1], eye[2], eye[0] + target[0], eye[1] + target[1],
                  eye[2] + target[2], up[0], up[1], up[2]);
        break;
    }

    glMatrixMode(static_cast<GLenum>(savedMode));
}

}  // namespace util
