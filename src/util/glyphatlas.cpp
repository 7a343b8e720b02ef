// The glyph atlas: glyphs rendered once and packed into shared page textures.
#include "util/glyphatlas.hpp"

#include <cstdint>

#include "util/exception.hpp"

namespace util {

// Packs glyph textures into page textures of pageSize square, row by row in shelves. add() reads a
// glyph back from GL, builds a block with a one-texel border, places it at the shelf cursor and
// returns its coordinates. newPage() appends a page and resets the cursor, so only the last page
// is filled. GL calls here, the destructor's included, need a current context.
GlyphAtlas::~GlyphAtlas() {
    if (!pages_.empty()) glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
}

void GlyphAtlas::newPage() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter_);
    const std::vector<std::uint8_t> transparent(static_cast<std::size_t>(pageSize) * pageSize * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pageSize, pageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, transparent.data());
    pages_.push_back(id);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

AtlasGlyph GlyphAtlas::add(const Texture& glyph) {
    const int w = glyph.width + 2, h = glyph.height + 2;
    UTIL_ENFORCE_MSG(w <= pageSize && h <= pageSize, "glyph larger than an atlas page");
    // Both the readback and newPage() bind other textures, so the caller's binding is saved first
    // and restored after the upload.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);

    // The glyph's power-of-two canvas, then the bordered block sampled from it with wrapping.
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(glyph.texWidth) * glyph.texHeight * 4);
    glBindTexture(GL_TEXTURE_2D, glyph.id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, canvas.data());
    std::vector<std::uint8_t> block(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Adding texHeight keeps the index from going negative: with texHeight 32, block row 0
        // reads canvas row 31 and row 1 reads row 0.
        const int from_y = (y - 1 + glyph.texHeight) % glyph.texHeight;
        for (int x = 0; x < w; ++x) {
            const int from_x = (x - 1 + glyph.texWidth) % glyph.texWidth;
            for (int c = 0; c < 4; ++c)
                block[(static_cast<std::size_t>(y) * w + x) * 4 + c] =
                    canvas[(static_cast<std::size_t>(from_y) * glyph.texWidth + from_x) * 4 + c];
        }
    }

    if (pages_.empty()) newPage();
    if (shelfX_ + w > pageSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // Checked after the shelf change, since that moves shelfY_: at 1000, a block 30 high would end
    // at 1030, past 1024.
    if (shelfY_ + h > pageSize) newPage();
    glBindTexture(GL_TEXTURE_2D, pages_.back());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, w, h, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));

    constexpr double size = pageSize;
    AtlasGlyph placed;
    placed.page = pages_.back();
    // The coordinates skip the border: a glyph 20 wide at shelfX_ 0 takes 22 texels and spans
    // 1/1024 to 21/1024.
    placed.s0 = (shelfX_ + 1) / size;
    placed.s1 = (shelfX_ + 1 + glyph.width) / size;
    placed.t0 = (shelfY_ + 1) / size;
    placed.t1 = (shelfY_ + 1 + glyph.height) / size;
    shelfX_ += w;
    // The tallest block sets where the next shelf starts.
    if (h > shelfHeight_) shelfHeight_ = h;
    return placed;
}

}  // namespace util
