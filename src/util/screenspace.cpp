// The 640 x 480 drawing space set up and put back around what is drawn in it.
#include "util/screenspace.hpp"

#include <GL/gl.h>

namespace util {

ScreenSpace::ScreenSpace() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, 640, 0, 480, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

ScreenSpace::~ScreenSpace() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void ScreenSpace::shade(const double alpha) {
    glColor4d(0, 0, 0, alpha);
    glBegin(GL_QUADS);
    glVertex2d(0, 0);
    glVertex2d(640, 0);
    glVertex2d(640, 480);
    glVertex2d(0, 480);
    glEnd();
    glColor4d(1, 1, 1, 1);
}

}  // namespace util
