// The quad batch: quads queued and flushed one draw call per run of one texture.
#include "util/quadbatch.hpp"

#include <GL/gl.h>

namespace util {

bool QuadBatch::enabled = true;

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
    bool covers = false;
    bool white = false;
};
Queue queue;

bool outsideView(const float v[4]) {
    return v[0] < -v[3] || v[0] > v[3] || v[1] < -v[3] || v[1] > v[3] || v[2] < -v[3] || v[2] > v[3];
}

}  // namespace

void QuadBatch::add(std::uint32_t texture, const FixedMatrix& transform, const QuadCorners& quad,
                    const float colour[4], bool covers) {
    const bool white = colour[0] == 1 && colour[1] == 1 && colour[2] == 1 && colour[3] == 1;
    if (queue.quads > 0 && (queue.texture != texture || queue.covers != covers || queue.white != white ||
                            queue.quads == maxQuads))
        flush();
    queue.texture = texture;
    queue.covers = covers;
    queue.white = white;
    const int first = queue.quads * 4;
    bool crosses = false;
    for (int k = 0; k < 4; ++k) {
        float* const v = queue.position[first + k];
        transform.transformPoint(static_cast<float>(quad.x[k]), static_cast<float>(quad.y[k]), v);
        crosses = crosses || outsideView(v);
        queue.texCoord[first + k][0] = static_cast<float>(quad.s[k]);
        queue.texCoord[first + k][1] = static_cast<float>(quad.t[k]);
        for (int c = 0; c < 4; ++c) queue.colour[first + k][c] = colour[c];
    }
    // GL splits a quad along the diagonal 0-2, but one it must clip along 1-3; the rasteriser's
    // rounding follows the triangles, so the batch splits each quad the same way.
    static constexpr GLushort inside[6] = {0, 1, 2, 0, 2, 3};
    static constexpr GLushort clipped[6] = {0, 1, 3, 1, 2, 3};
    const GLushort* const split = crosses ? clipped : inside;
    GLushort* const out = queue.index + queue.quads * 6;
    for (int k = 0; k < 6; ++k) out[k] = static_cast<GLushort>(first + split[k]);
    ++queue.quads;
}

void QuadBatch::flush() {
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
    glVertexPointer(4, GL_FLOAT, 0, queue.position);
    glTexCoordPointer(2, GL_FLOAT, 0, queue.texCoord);
    // A white run needs no colours of its own: the current colour is the same for every corner.
    if (queue.white) {
        glColor4f(1, 1, 1, 1);
    } else {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, queue.colour);
    }
    // The alpha test stays: it drops the fully transparent texels, which blending would have left
    // invisible.
    const bool unblended = queue.covers && glIsEnabled(GL_BLEND);
    if (unblended) glDisable(GL_BLEND);
    // A texel times 1.0 is the texel: replacing gives modulation's pixels without its multiply.
    GLint mode = 0;
    if (queue.white) glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    const bool replaced = mode == GL_MODULATE;
    if (replaced) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glDrawElements(GL_TRIANGLES, queue.quads * 6, GL_UNSIGNED_SHORT, queue.index);
    if (replaced) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (unblended) glEnable(GL_BLEND);
    if (!queue.white) glDisableClientState(GL_COLOR_ARRAY);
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

bool QuadBatch::empty() { return queue.quads == 0; }

}  // namespace util
