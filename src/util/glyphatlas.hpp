// Glyph textures of one font copied into a few shared page textures, so that a text draws from one.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "util/texture.hpp"

namespace util {

// Where a glyph lies in the atlas: its page and the texture coordinates of its image area (t0 at
// the image's top row).
struct AtlasGlyph {
    std::uint32_t page = 0;
    double s0 = 0, s1 = 0, t0 = 0, t1 = 0;
};

// Pages of 1024 x 1024 texels filled shelf by shelf. Each glyph brings a border of one texel holding
// what its own texture's repeat wrap would sample there (the far edge of its power-of-two canvas,
// transparent in most glyphs), so that filtering at the edges reads the same texels as before.
class GlyphAtlas {
public:
    GlyphAtlas(GLint magFilter, GLint minFilter) : magFilter_(magFilter), minFilter_(minFilter) {}
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Copies the glyph's texels (read back from its texture) into the atlas. The bound texture is
    // left as it was.
    AtlasGlyph add(const Texture& glyph);
    std::size_t pageCount() const { return pages_.size(); }

    static constexpr int pageSize = 1024;

private:
    void newPage();

    const GLint magFilter_;
    const GLint minFilter_;
    std::vector<GLuint> pages_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

}  // namespace util
