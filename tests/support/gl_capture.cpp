/*
 * Runs a drawing call in OpenGL's feedback mode, where primitives come back as numbers in a buffer
 * instead of pixels, then walks that buffer token by token. Polygons are kept with their bounds;
 * other primitives are only stepped over, by their exact length, to reach the next token.
 */
#include "support/gl_capture.hpp"

#include <GL/gl.h>

#include <algorithm>
#include <stdexcept>

#include "util/screenspace.hpp"

namespace testsupport {

std::vector<CapturedPolygon> capturePolygons(const std::function<void()>& draw) {
    std::vector<GLfloat> buffer(1 << 20);
    // The buffer has to be set before feedback mode is entered.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    {
        const util::ScreenSpace screen;
        draw();
    }
    // Leaving feedback mode returns how many floats were written, negative when they did not fit.
    const GLint used = glRenderMode(GL_RENDER);
    if (used < 0) throw std::runtime_error("feedback buffer overflow");

    // GL_3D_COLOR_TEXTURE in RGBA mode: x, y, z, then r, g, b, a, then s, t, r, q per vertex.
    constexpr int vertexSize = 11;
    std::vector<CapturedPolygon> polygons;
    for (GLint i = 0; i < used;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        if (token == GL_POLYGON_TOKEN) {
            const int n = static_cast<int>(buffer[i++]);
            // The bounds start inside out, so that the first vertex sets all four.
            CapturedPolygon p{1e9, -1e9, 1e9, -1e9, buffer[i + 3], buffer[i + 4], buffer[i + 5], buffer[i + 6], {}};
            // A triangle moves i on by 3 x 11 = 33 floats, to the next token.
            for (int v = 0; v < n; ++v, i += vertexSize) {
                p.vertices.push_back({buffer[i], buffer[i + 1], buffer[i + 7], buffer[i + 8]});
                p.minX = std::min<double>(p.minX, buffer[i]);
                p.maxX = std::max<double>(p.maxX, buffer[i]);
                p.minY = std::min<double>(p.minY, buffer[i + 1]);
                p.maxY = std::max<double>(p.maxY, buffer[i + 1]);
            }
            polygons.push_back(p);
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            i += vertexSize;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            i += 2 * vertexSize;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        } else {
            throw std::runtime_error("unexpected feedback token");
        }
    }
    return polygons;
}

}  // namespace testsupport
