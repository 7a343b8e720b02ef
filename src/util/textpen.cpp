// Glyph placement: drawn at once with GL or queued in the quad batch.
#include "util/textpen.hpp"

#include <GL/gl.h>

#include "util/exception.hpp"

namespace util {

// Places a text's quads in a mode fixed when the pen is made. Batched, it reads the matrices and
// colour from GL once, applies moves and colour changes to those copies, and queues quads until
// finish draws them; otherwise each call goes straight to GL. A batched pen therefore needs finish
// after its last quad.
TextPen::TextPen() : batched_(QuadBatch::enabled) {
    if (!batched_) return;
    projection_ = FixedMatrix::fromGL(GL_PROJECTION_MATRIX);
    stack_[0] = FixedMatrix::fromGL(GL_MODELVIEW_MATRIX);
    glGetFloatv(GL_CURRENT_COLOR, colour_);
}

void TextPen::translate(double x, double y) {
    if (batched_) stack_[depth_].translate(x, y, 0);
    // The caller's own matrix (nothing pushed) moves in GL too, as the calls would move it.
    if (!batched_ || depth_ == 0) glTranslated(x, y, 0);
}

void TextPen::pushMatrix() {
    if (!batched_) {
        glPushMatrix();
        return;
    }
    // Entry 0 is the caller's matrix, so with maxDepth 16 at most 15 pushes can be open.
    UTIL_ENFORCE_MSG(depth_ + 1 < maxDepth, "text pen: matrix stack full");
    stack_[depth_ + 1] = stack_[depth_];
    ++depth_;
}

void TextPen::popMatrix() {
    if (!batched_) {
        glPopMatrix();
        return;
    }
    UTIL_ENFORCE_MSG(depth_ > 0, "text pen: matrix stack empty");
    --depth_;
}

void TextPen::colour(double r, double g, double b, double a) {
    if (!batched_) {
        glColor4d(r, g, b, a);
        return;
    }
    colour_[0] = static_cast<float>(r);
    colour_[1] = static_cast<float>(g);
    colour_[2] = static_cast<float>(b);
    colour_[3] = static_cast<float>(a);
}

void TextPen::quad(std::uint32_t texture, const QuadCorners& q) {
    if (batched_) {
        // The product is taken now, so later moves of the pen leave this quad in place.
        QuadBatch::add(texture, projection_ * stack_[depth_], q, colour_);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    for (int k = 0; k < 4; ++k) {
        glTexCoord2d(q.s[k], q.t[k]);
        glVertex3d(q.x[k], q.y[k], 0);
    }
    glEnd();
}

void TextPen::finish() {
    if (!batched_) return;
    QuadBatch::flush();
    // Until here colour() has changed only the pen's copy.
    glColor4fv(colour_);
}

}  // namespace util
