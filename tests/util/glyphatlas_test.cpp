// The glyph atlas: a glyph's texels copied exactly, its border as its own texture's repeat wrap would
// sample it, texture coordinates on the image area, and new pages once one is full.
#include "util/glyphatlas.hpp"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/sdl_fixture.hpp"

namespace {

using Pixels = std::vector<std::uint8_t>;

// A w x h picture whose every texel is different and not transparent, on its power-of-two canvas.
util::Texture patterned(int w, int h, int seed) {
    SDL_Surface* const s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x000000FF, 0x0000FF00,
                                                0x00FF0000, 0xFF000000);
    for (int y = 0; y < h; ++y) {
        auto* const row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            row[x * 4 + 0] = static_cast<std::uint8_t>(x * 7 + seed);
            row[x * 4 + 1] = static_cast<std::uint8_t>(y * 5 + seed);
            row[x * 4 + 2] = static_cast<std::uint8_t>(seed);
            row[x * 4 + 3] = static_cast<std::uint8_t>(128 + x + y);
        }
    }
    return util::fromSurface(s, true);
}

Pixels texels(GLuint texture, int w, int h) {
    Pixels out(static_cast<std::size_t>(w) * h * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

// The glyph's block in the page (image and border) against what sampling its own texture with
// repeat wrap reads at the same places.
void expectSameAsRepeat(const util::Texture& glyph, const util::AtlasGlyph& placed) {
    constexpr int size = util::GlyphAtlas::pageSize;
    const Pixels page = texels(placed.page, size, size);
    const Pixels canvas = texels(glyph.id, glyph.texWidth, glyph.texHeight);
    const int x0 = static_cast<int>(placed.s0 * size), y0 = static_cast<int>(placed.t0 * size);
    EXPECT_EQ(placed.s0 * size, x0) << "texel edges fall on whole texels";
    EXPECT_EQ(placed.s1 * size, x0 + glyph.width);
    EXPECT_EQ(placed.t1 * size, y0 + glyph.height);
    int wrong = 0;
    for (int y = -1; y <= glyph.height; ++y) {
        for (int x = -1; x <= glyph.width; ++x) {
            const int cx = (x + glyph.texWidth) % glyph.texWidth, cy = (y + glyph.texHeight) % glyph.texHeight;
            for (int c = 0; c < 4; ++c) {
                const auto inPage = page[((static_cast<std::size_t>(y0 + y)) * size + x0 + x) * 4 + c];
                const auto inCanvas = canvas[(static_cast<std::size_t>(cy) * glyph.texWidth + cx) * 4 + c];
                wrong += inPage != inCanvas;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << glyph.width << " x " << glyph.height;
}

class GlyphAtlasTest : public testsupport::GlTest {};

// A side that is a power of two fills its canvas, so the border wraps to the far edge of the glyph;
// any other side wraps to the canvas's transparent padding.
TEST_F(GlyphAtlasTest, CopiesTexelsWithTheBorderRepeatWouldSample) {
    util::GlyphAtlas atlas(GL_LINEAR, GL_LINEAR);
    const struct { int w, h; } sizes[] = {{8, 5}, {5, 8}, {5, 5}, {16, 16}, {1, 1}, {30, 41}};
    std::vector<std::pair<util::Texture, util::AtlasGlyph>> added;
    GLuint unrelated = 0;
    glGenTextures(1, &unrelated);
    int seed = 1;
    for (const auto& s : sizes) {
        const util::Texture glyph = patterned(s.w, s.h, seed++);
        glBindTexture(GL_TEXTURE_2D, unrelated);
        added.emplace_back(glyph, atlas.add(glyph));
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), unrelated) << "the binding is left alone";
    }
    // Checked once all are in: a later glyph must not overwrite an earlier one's border.
    for (const auto& [glyph, placed] : added) expectSameAsRepeat(glyph, placed);
    EXPECT_EQ(atlas.pageCount(), 1u);
    for (auto& entry : added) glDeleteTextures(1, &entry.first.id);
    glDeleteTextures(1, &unrelated);
}

TEST_F(GlyphAtlasTest, FullPageStartsAnother) {
    util::GlyphAtlas atlas(GL_NEAREST, GL_NEAREST);
    // 62 x 62 glyphs take 64 x 64 with their border: 256 to a page.
    util::Texture glyph = patterned(62, 62, 3);
    util::AtlasGlyph first, last;
    for (int i = 0; i < 257; ++i) {
        last = atlas.add(glyph);
        if (i == 0) first = last;
    }
    EXPECT_EQ(atlas.pageCount(), 2u);
    EXPECT_NE(first.page, last.page);
    EXPECT_EQ(last.s0, first.s0);
    EXPECT_EQ(last.t0, first.t0);
    expectSameAsRepeat(glyph, first);
    expectSameAsRepeat(glyph, last);
    glDeleteTextures(1, &glyph.id);
}

}  // namespace
