// Sheet cells of the actor walk turned into quads of the shared batch.
#include "quillon/system/spritebatch.hpp"

#include <GL/gl.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "quillon/basepoint.hpp"
#include "quillon/resource.hpp"
#include "util/quadbatch.hpp"
#include "util/screenspace.hpp"

namespace quillon::system {
namespace {

struct WalkMatrices {
    bool known = false;
    util::FixedMatrix worldProjection;
    util::FixedMatrix worldModelView;
};
WalkMatrices walk;

// The texture of the sprite before, by name: neighbouring sprites mostly share a sheet, and a name
// compared is cheaper than one looked up. Kept for one walk; longer names are looked up every time.
struct LastTexture {
    char16_t name[32];
    std::size_t length = 0;
    util::Texture texture;
};
LastTexture last;

// Whether the cell before is hard-edged: runs of one cell are the rule (a floor's corpses, a walk
// frame), and the texels need looking at only when the cell changes. Forgotten with the texture.
struct LastCell {
    bool known = false;
    double s0, t0, s1, t1;
    bool hard;
};
LastCell lastCell;

bool hardCell(const util::Texture& texture, double s0, double t0, double s1, double t1) {
    if (!lastCell.known || s0 != lastCell.s0 || t0 != lastCell.t0 || s1 != lastCell.s1 || t1 != lastCell.t1)
        lastCell = {true, s0, t0, s1, t1, texture.hardWithin(s0, t0, s1, t1)};
    return lastCell.hard;
}

const util::Texture& textureOf(std::u16string_view name) {
    if (last.length != 0 && name == std::u16string_view(last.name, last.length)) return last.texture;
    last.texture = Resource::instance().texture(name);
    lastCell.known = false;
    last.length = name.size() <= std::size(last.name) ? name.size() : 0;
    std::copy_n(name.begin(), last.length, last.name);
    return last.texture;
}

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

}  // namespace

bool SpriteBatch::take(const Actor& a) {
    // Map and map-area actors draw nothing: no reason to end the run of sprites around them.
    if (a.type == Actor::Type::map || a.type == Actor::Type::maparea) return true;
    if (!batchable(a)) return false;
    if (a.value.empty() || a.pic.x < 1 || a.pic.y < 1) return true;
    const int cell = a.pic.num + (a.twitch[0] > 0 ? a.twitch[2] : 0);
    if (cell < 0 || cell / a.pic.x >= a.pic.y) return true;
    const util::Texture& texture = textureOf(a.value);

    if (!walk.known) {
        walk.worldProjection = util::FixedMatrix::fromGL(GL_PROJECTION_MATRIX);
        walk.worldModelView = util::FixedMatrix::fromGL(GL_MODELVIEW_MATRIX);
        walk.known = true;
    }
    // drawActor's calls: translate, turn, scale, then the unit quad at the anchor.
    util::FixedMatrix modelView = a.onHUD ? util::FixedMatrix::identity() : walk.worldModelView;
    modelView.translate(a.position.x, a.position.y, a.position.z);
    if (a.roll.z != 0) modelView.rotateZ(a.roll.z, -1);
    modelView.scale(a.scale.x, a.scale.y, a.scale.z);
    const util::FixedMatrix& projection = a.onHUD ? hudProjection() : walk.worldProjection;

    const int col = cell % a.pic.x;
    const int row = cell / a.pic.x;
    const double columns = a.pic.x, rows = a.pic.y;
    const double s0 = col / columns * texture.right, s1 = (col + 1) / columns * texture.right;
    const double t0 = row / rows * texture.bottom, t1 = (row + 1) / rows * texture.bottom;
    const Rect r = anchorRect(a.centerpoint, 1, 1);
    const util::QuadCorners quad{{r.left, r.right, r.right, r.left},
                                 {r.top, r.top, r.bottom, r.bottom},
                                 {s0, s1, s1, s0},
                                 {t0, t0, t1, t1}};
    const float colour[4] = {static_cast<float>(a.color.r), static_cast<float>(a.color.g),
                             static_cast<float>(a.color.b), static_cast<float>(a.color.a)};
    const bool covers = a.color.a >= 1 && hardCell(texture, s0, t0, s1, t1);
    util::QuadBatch::add(texture.id, projection * modelView, quad, colour, covers);
    return true;
}

void SpriteBatch::endWalk() {
    util::QuadBatch::flush();
    walk.known = false;
    last.length = 0;
    lastCell.known = false;
}

}  // namespace quillon::system
