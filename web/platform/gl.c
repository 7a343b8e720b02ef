/* The desktop GL calls the browser's GL emulation lacks or gets wrong, on the calls it has. */
#include <math.h>

#include <GL/gl.h>

void glVertex2d(GLdouble x, GLdouble y) { glVertex2f((GLfloat)x, (GLfloat)y); }
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) { glVertex3f((GLfloat)x, (GLfloat)y, (GLfloat)z); }
void glTexCoord2d(GLdouble s, GLdouble t) { glTexCoord2f((GLfloat)s, (GLfloat)t); }

/* WebGL reads the one buffer it draws to. */
void glReadBuffer(GLenum mode) { (void)mode; }

/* As GLU defines it: the eye at e looking at c, u up; column-major as glMultMatrixf takes it. */
void gluLookAt(GLdouble ex, GLdouble ey, GLdouble ez, GLdouble cx, GLdouble cy, GLdouble cz, GLdouble ux,
               GLdouble uy, GLdouble uz) {
    double f[3] = {cx - ex, cy - ey, cz - ez};
    double length = sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    if (length > 0) for (int i = 0; i < 3; ++i) f[i] /= length;
    double s[3] = {f[1] * uz - f[2] * uy, f[2] * ux - f[0] * uz, f[0] * uy - f[1] * ux};
    length = sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    if (length > 0) for (int i = 0; i < 3; ++i) s[i] /= length;
    const double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0]};
    const GLfloat m[16] = {(GLfloat)s[0], (GLfloat)u[0], (GLfloat)-f[0], 0, (GLfloat)s[1], (GLfloat)u[1],
                           (GLfloat)-f[1], 0, (GLfloat)s[2], (GLfloat)u[2], (GLfloat)-f[2], 0, 0, 0, 0, 1};
    glMultMatrixf(m);
    glTranslatef((GLfloat)-ex, (GLfloat)-ey, (GLfloat)-ez);
}
