#include "quillon/system/spritebatch.hpp"

#include <GL/gl.h>

#include <cstdint>

#include "quillon/basepoint.hpp"
#include "quillon/resource.hpp"
#include "util/fixedmatrix.hpp"
#include "util/screenspace.hpp"

namespace quillon::system {
namespace {

// A full table of units, attacks and corpses is about 3000 sprites; a longer run is drawn in parts.
constexpr int maxQuads = 4096;
static_assert(maxQuads * 4 <= 65536, "vertex numbers are 16-bit");

struct Queue {
    float position[maxQuads * 4][4];  // clip coordinates
    float texCoord[maxQuads * 4][2];
    float colour[maxQuads * 4][4];
    GLushort index[maxQuads * 6];
    int quads = 0;
    GLuint texture = 0;
};
Queue queue;

struct WalkMatrices {
    bool known = false;
    util::FixedMatrix worldProjection;
    util::FixedMatrix worldModelView;
};
WalkMatrices walk;

// glOrtho(0, 640, 0, 480, -1, 1) as GL stores it; the same for the whole run of the program.
const util::FixedMatrix& hudProjection() {
    static const util::FixedMatrix matrix = [] {
        const util::ScreenSpace screen;
        return util::FixedMatrix::fromGL(GL_PROJECTION_MATRIX);
    }();
    return matrix;
}

bool batchable(const Actor& a) {
    return a.type == Actor::Type::picture && !a.window && a.roll.x == 0 && a.roll.y == 0;
}

bool outsideView(const float v[4]) {
    return v[0] < -v[3] || v[0] > v[3] || v[1] < -v[3] || v[1] > v[3] || v[2] < -v[3] || v[2] > v[3];
}

void queueQuad(const util::FixedMatrix& transform, const Rect& r, const double s[2], const double t[2],
               const Actor::Color& c) {
    const int first = queue.quads * 4;
    // The corners in drawActor's order: top left, top right, bottom right, bottom left.
    const double xs[4] = {r.left, r.right, r.right, r.left};
    const double ys[4] = {r.top, r.top, r.bottom, r.bottom};
    const int ss[4] = {0, 1, 1, 0};
    const int ts[4] = {0, 0, 1, 1};
    bool crosses = false;
    for (int k = 0; k < 4; ++k) {
        float* const v = queue.position[first + k];
        transform.transformPoint(static_cast<float>(xs[k]), static_cast<float>(ys[k]), v);
        crosses = crosses || outsideView(v);
        queue.texCoord[first + k][0] = static_cast<float>(s[ss[k]]);
        queue.texCoord[first + k][1] = static_cast<float>(t[ts[k]]);
        float* const colour = queue.colour[first + k];
        colour[0] = static_cast<float>(c.r);
        colour[1] = static_cast<float>(c.g);
        colour[2] = static_cast<float>(c.b);
        colour[3] = static_cast<float>(c.a);
    }
    // GL splits a quad along the diagonal 0-2, but one that must be clipped along 1-3; the
    // rasteriser's rounding follows the triangles, so the batch splits each quad the same way.
    static constexpr GLushort inside[6] = {0, 1, 2, 0, 2, 3};
    static constexpr GLushort clipped[6] = {0, 1, 3, 1, 2, 3};
    const GLushort* const split = crosses ? clipped : inside;
    GLushort* const out = queue.index + queue.quads * 6;
    for (int k = 0; k < 6; ++k) out[k] = static_cast<GLushort>(first + split[k]);
    ++queue.quads;
}

}  // namespace

bool SpriteBatch::take(const Actor& a) {
    if (!batchable(a)) return false;
    // Nothing to draw; drawActor would draw nothing either.
    if (a.value.empty() || a.pic.x < 1 || a.pic.y < 1) return true;
    const int cell = a.pic.num + (a.twitch[0] > 0 ? a.twitch[2] : 0);
    if (cell < 0 || cell / a.pic.x >= a.pic.y) return true;
    const util::Texture texture = Resource::instance().texture(a.value);
    if (queue.quads > 0 && (queue.texture != texture.id || queue.quads == maxQuads)) flush();
    queue.texture = texture.id;

    if (!walk.known) {
        walk.worldProjection = util::FixedMatrix::fromGL(GL_PROJECTION_MATRIX);
        walk.worldModelView = util::FixedMatrix::fromGL(GL_MODELVIEW_MATRIX);
        walk.known = true;
    }
    util::FixedMatrix modelView = a.onHUD ? util::FixedMatrix::identity() : walk.worldModelView;
    modelView.translate(a.position.x, a.position.y, a.position.z);
    if (a.roll.z != 0) modelView.rotateZ(a.roll.z, -1);
    modelView.scale(a.scale.x, a.scale.y, a.scale.z);
    const util::FixedMatrix& projection = a.onHUD ? hudProjection() : walk.worldProjection;

    const int col = cell % a.pic.x;
    const int row = cell / a.pic.x;
    const double columns = a.pic.x, rows = a.pic.y;
    const double s[2] = {col / columns * texture.right, (col + 1) / columns * texture.right};
    const double t[2] = {row / rows * texture.bottom, (row + 1) / rows * texture.bottom};
    queueQuad(projection * modelView, anchorRect(a.centerpoint, 1, 1), s, t, a.color);
    return true;
}

void SpriteBatch::flush() {
    if (queue.quads == 0) return;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, queue.texture);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(4, GL_FLOAT, 0, queue.position);
    glTexCoordPointer(2, GL_FLOAT, 0, queue.texCoord);
    glColorPointer(4, GL_FLOAT, 0, queue.colour);
    glDrawElements(GL_TRIANGLES, queue.quads * 6, GL_UNSIGNED_SHORT, queue.index);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
    // The current colour is undefined after drawing from a colour array.
    glColor4d(1, 1, 1, 1);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    queue.quads = 0;
}

void SpriteBatch::endWalk() {
    flush();
    walk.known = false;
}

}  // namespace quillon::system
