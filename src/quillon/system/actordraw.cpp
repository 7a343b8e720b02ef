// One live actor drawn: a cell, a window frame or a text.
#include "quillon/system/actordraw.hpp"

#include <GL/gl.h>

#include <optional>

#include "quillon/basepoint.hpp"
#include "quillon/resource.hpp"
#include "quillon/system/spritebatch.hpp"
#include "quillon/textdraw.hpp"
#include "util/quadbatch.hpp"
#include "util/screenspace.hpp"

namespace quillon::system {
namespace {

// While the frame loop walks through consecutive pictures, texturing stays on and the last texture
// stays bound from one picture to the next; any other actor, and the end of the walk, first ends
// the run. The GL calls left out would only set again what is already set.
struct PictureRun {
    bool open = false;
    bool texturing = false;
    GLuint bound = 0;
};
PictureRun pictureRun;

void endPictureRun() {
    if (pictureRun.texturing) glDisable(GL_TEXTURE_2D);
    pictureRun = PictureRun{};
}

struct CellCoords {
    double s0, s1, t0, t1;
};

// Texture coordinates of a sheet cell; false when the cell lies below the sheet.
bool cellCoords(const Actor& a, int cell, const util::Texture& texture, CellCoords& out) {
    const int col = cell % a.pic.x;
    const int row = cell / a.pic.x;
    if (row >= a.pic.y || cell < 0) return false;
    const double columns = a.pic.x, rows = a.pic.y;
    out.s0 = col / columns * texture.right;
    out.s1 = (col + 1) / columns * texture.right;
    out.t0 = row / rows * texture.bottom;
    out.t1 = (row + 1) / rows * texture.bottom;
    return true;
}

void singleCell(const Actor& a, const util::Texture& texture) {
    const int cell = a.pic.num + (a.twitch[0] > 0 ? a.twitch[2] : 0);
    CellCoords c;
    if (!cellCoords(a, cell, texture, c)) return;
    const Rect r = anchorRect(a.centerpoint, 1, 1);
    glScaled(a.scale.x, a.scale.y, a.scale.z);
    glBegin(GL_QUADS);
    glTexCoord2d(c.s0, c.t0);
    glVertex2d(r.left, r.top);
    glTexCoord2d(c.s1, c.t0);
    glVertex2d(r.right, r.top);
    glTexCoord2d(c.s1, c.t1);
    glVertex2d(r.right, r.bottom);
    glTexCoord2d(c.s0, c.t1);
    glVertex2d(r.left, r.bottom);
    glEnd();
}

// Nine cells: the border is one cell's pixel size wide, the middle stretches; the first three cells
// form the bottom row.
void windowFrame(const Actor& a, const util::Texture& texture) {
    const int first = a.pic.num + (a.twitch[0] > 0 ? 9 * a.twitch[2] : 0);
    const double cw = static_cast<double>(texture.width) / a.pic.x;
    const double ch = static_cast<double>(texture.height) / a.pic.y;
    const Rect r = anchorRect(a.centerpoint, a.scale.x, a.scale.y);
    const double xs[4] = {r.left, r.left + cw, r.right - cw, r.right};
    const double ys[4] = {r.bottom, r.bottom + ch, r.top - ch, r.top};
    glBegin(GL_QUADS);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            CellCoords c;
            if (!cellCoords(a, first + 3 * j + i, texture, c)) continue;
            glTexCoord2d(c.s0, c.t0);
            glVertex2d(xs[i], ys[j]);
            glTexCoord2d(c.s1, c.t0);
            glVertex2d(xs[i + 1], ys[j]);
            glTexCoord2d(c.s1, c.t1);
            glVertex2d(xs[i + 1], ys[j + 1]);
            glTexCoord2d(c.s0, c.t1);
            glVertex2d(xs[i], ys[j + 1]);
        }
    }
    glEnd();
}

void drawPicture(const Actor& a) {
    // A sheet without columns or rows has no cells to draw.
    if (a.pic.x < 1 || a.pic.y < 1) return;
    const util::Texture texture = Resource::instance().texture(a.value);
    if (pictureRun.open) {
        // Left on and bound by the picture before: switching again would cost the renderer a
        // change of its pixel pipeline for every sprite.
        if (!pictureRun.texturing) glEnable(GL_TEXTURE_2D);
        if (!pictureRun.texturing || pictureRun.bound != texture.id) glBindTexture(GL_TEXTURE_2D, texture.id);
        pictureRun.texturing = true;
        pictureRun.bound = texture.id;
    } else {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture.id);
    }
    if (a.window) {
        windowFrame(a, texture);
    } else {
        singleCell(a, texture);
    }
    if (!pictureRun.open) glDisable(GL_TEXTURE_2D);
}

void drawTextActor(const Actor& a) {
    glScaled(a.scale.x, a.scale.y, a.scale.z);
    const TextSize size = drawText(a.value, a.frame, false);
    const Rect r = anchorRect(a.centerpoint, size.width, size.lines);
    // The first baseline lies one line unit below the rectangle's top edge.
    glTranslated(r.left, r.top - 1, 0);
    drawText(a.value, a.frame, true);
}

// Sets the colour back to opaque white however drawActor is left.
struct WhiteOnExit {
    WhiteOnExit() = default;
    WhiteOnExit(const WhiteOnExit&) = delete;
    WhiteOnExit& operator=(const WhiteOnExit&) = delete;
    ~WhiteOnExit() { glColor4d(1, 1, 1, 1); }
};

}  // namespace

void drawActorInWalk(const Actor& a) {
    if (!a.visible) return;
    if (util::QuadBatch::enabled) {
        if (SpriteBatch::take(a)) return;
        // Texts join the batch themselves; anything else is drawn directly, after the queue.
        if (a.type != Actor::Type::text) util::QuadBatch::flush();
        drawActor(a);
        return;
    }
    if (a.type == Actor::Type::picture) {
        pictureRun.open = true;
    } else {
        endPictureRun();
    }
    drawActor(a);
}

void endActorWalk() {
    SpriteBatch::endWalk();
    endPictureRun();
}

void drawActor(const Actor& a) {
    if (!a.visible) return;
    // HUD actors are placed in screen space; both matrices come back whichever way this is left.
    std::optional<util::ScreenSpace> screen;
    if (a.onHUD) screen.emplace();
    const WhiteOnExit white;
    glColor4d(a.color.r, a.color.g, a.color.b, a.color.a);
    glTranslated(a.position.x, a.position.y, a.position.z);
    if (a.roll.x != 0) glRotated(a.roll.x, 1, 0, 0);
    if (a.roll.y != 0) glRotated(a.roll.y, 0, 1, 0);
    if (a.roll.z != 0) glRotated(a.roll.z, 0, 0, -1);  // positive turns clockwise on the screen
    switch (a.type) {
    case Actor::Type::picture:
        if (!a.value.empty()) drawPicture(a);
        break;
    case Actor::Type::text:
        drawTextActor(a);
        break;
    default:
        break;  // map and maparea actors draw nothing
    }
}

}  // namespace quillon::system
