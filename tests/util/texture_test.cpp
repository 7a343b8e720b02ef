// Textures: power-of-two canvases, alpha kept, filters, failure messages, survival of a mode change.
#include "util/texture.hpp"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/sdl_fixture.hpp"
#include "support/scratch_folder.hpp"
#include "util/exception.hpp"

namespace {

// Builds small surfaces in memory, turns them into textures and asks OpenGL what it stored. The
// masks put red in the lowest byte, so on a little-endian machine the bytes lie in the order
// readTexture() gets back. Surfaces passed to fromSurface() with true are handed over and not
// freed here; with false the test keeps its surface and frees it. Filters are taken from
// program-wide variables when a texture is made, so tests that change them put them back straight
// afterwards.
SDL_Surface* rgbaSurface(int w, int h) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
}

// Only for 32-bit surfaces, as x * 4 assumes. A plain software surface needs no lock before its
// pixels are written.
void setPixel(SDL_Surface* s, int x, int y, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    *reinterpret_cast<Uint32*>(row + x * 4) = SDL_MapRGBA(s->format, r, g, b, a);
}

// The texture's RGBA bytes as OpenGL stores them.
std::vector<Uint8> readTexture(const util::Texture& t) {
    // glGetTexImage writes the whole stored level, so the buffer is sized by the power-of-two
    // canvas and not by the image.
    std::vector<Uint8> bytes(static_cast<std::size_t>(t.texWidth) * t.texHeight * 4);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

class TextureTest : public testsupport::GlTest {};

// Needs no GL context, hence the plain TEST. Zero gives 1, an exact power stays as it is, and 1025
// goes up to 2048.
TEST(NextPowerOfTwo, Table) {
    const struct { unsigned n, expected; } cases[] = {
        {0, 1}, {1, 1}, {2, 2}, {3, 4}, {30, 32}, {64, 64}, {100, 128}, {1025, 2048}};
    for (const auto& c : cases) EXPECT_EQ(util::nextPowerOfTwo(c.n), c.expected) << c.n;
}

TEST_F(TextureTest, FileSizesGivePowerOfTwoStorageAndImageCoordinates) {
    const testsupport::ScratchFolder tree = testsupport::resourceTree();
    // right and bottom are the image's share of the canvas: 100 / 128 = 0.78125 and 30 / 32 =
    // 0.9375.
    const struct { int w, h, texW, texH; double right, bottom; } cases[] = {
        {64, 64, 64, 64, 1.0, 1.0}, {100, 30, 128, 32, 0.78125, 0.9375}, {1, 1, 1, 1, 1.0, 1.0}};
    for (const auto& c : cases) {
        SDL_Surface* const s = rgbaSurface(c.w, c.h);
        const std::string path = tree.resFile("texture/image.bmp");
        ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        // The relative path must lead to the file just saved in the scratch tree. Each pass
        // overwrites it with another size, so an image left from the pass before would fail the
        // checks.
        const util::Texture t = util::loadTexture("../res/texture/image.bmp");
        EXPECT_EQ(t.width, c.w);
        EXPECT_EQ(t.height, c.h);
        EXPECT_EQ(t.texWidth, c.texW);
        EXPECT_EQ(t.texHeight, c.texH);
        EXPECT_EQ(t.left, 0.0);
        EXPECT_EQ(t.top, 0.0);
        EXPECT_DOUBLE_EQ(t.right, c.right);
        EXPECT_DOUBLE_EQ(t.bottom, c.bottom);
        GLint storedWidth = 0;
        // Nothing is bound here: the query relies on loadTexture() leaving its new texture bound.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &storedWidth);
        EXPECT_EQ(storedWidth, c.texW);
        const GLuint id = t.id;
        glDeleteTextures(1, &id);
    }
}

// A surface that blends (SDL_SRCALPHA) must still be copied, not blended onto the black canvas.
TEST_F(TextureTest, TransparentPixelsStayTransparentAndColoursExact) {
    SDL_Surface* const s = rgbaSurface(3, 2);
    SDL_SetAlpha(s, SDL_SRCALPHA, 255);
    // A fully transparent pixel with a colour of its own: blending would leave the canvas's black,
    // while copying keeps the 200.
    setPixel(s, 0, 0, 200, 100, 50, 0);
    setPixel(s, 1, 0, 10, 20, 30, 128);
    setPixel(s, 2, 1, 255, 255, 255, 255);
    const util::Texture t = util::fromSurface(s, false);
    EXPECT_TRUE(s->flags & SDL_SRCALPHA) << "a surface the caller keeps gets its blending back";
    SDL_FreeSurface(s);

    const std::vector<Uint8> bytes = readTexture(t);
    // at() counts four texels to a row, so a canvas of any other width must stop the test. at(2,
    // 1) begins at byte (4 + 2) * 4 = 24.
    ASSERT_EQ(t.texWidth, 4);
    auto at = [&](int x, int y) { return &bytes[(y * 4 + x) * 4]; };
    EXPECT_EQ(at(0, 0)[3], 0);
    EXPECT_EQ(at(0, 0)[0], 200);
    EXPECT_EQ(at(1, 0)[0], 10);
    EXPECT_EQ(at(1, 0)[2], 30);
    EXPECT_EQ(at(1, 0)[3], 128);
    EXPECT_EQ(at(2, 1)[3], 255);
    EXPECT_EQ(at(3, 0)[3], 0) << "the canvas outside the image is transparent";
    // This texel lies inside the image but was never set; the new surface starts zeroed, so it
    // stays transparent.
    EXPECT_EQ(at(0, 1)[3], 0);
}

TEST_F(TextureTest, UsesTheProgramWideFiltersOfTheMoment) {
    const GLint savedMag = util::magFilter, savedMin = util::minFilter;
    EXPECT_EQ(util::magFilter, GL_NEAREST);
    // Only the magnifying filter changes, so a texture that used one variable for both would fail
    // below.
    util::magFilter = GL_LINEAR;
    const util::Texture t = util::fromSurface(rgbaSurface(2, 2), true);
    // Restored before the texture is queried, which also shows that the filter was fixed when the
    // texture was made.
    util::magFilter = savedMag;
    util::minFilter = savedMin;
    GLint mag = 0, min = 0;
    glBindTexture(GL_TEXTURE_2D, t.id);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
    EXPECT_EQ(mag, GL_LINEAR);
    EXPECT_EQ(min, GL_NEAREST);
}

// Two 16 x 16 cells side by side, both hard but for one soft texel. A cell is hard only when the
// texel beyond each of its sides is too: rounding may sample it, at the sheet's edge through the
// repeat wrap.
TEST_F(TextureTest, HardWithinACellAndItsMargin) {
    // The left cell covers texels 0 to 15 and its margin adds 16 and, through the wrap, 31. The
    // right cell covers 16 to 31 and its margin adds 15 and 0. So a soft texel at 20, 17 or 14
    // spoils one cell, and one at 16, 31 or 15 spoils both.
    const struct { int softX; bool leftHard, rightHard; } cases[] = {
        {20, true, false}, {16, false, false}, {17, true, false},
        {31, false, false}, {14, false, true}, {15, false, false}};
    for (const auto& c : cases) {
        SDL_Surface* const s = rgbaSurface(32, 16);
        // One opaque row on a transparent sheet: alpha 0 and 255 both count as hard, and the 200
        // set next is the one value between.
        for (int x = 0; x < 32; ++x) setPixel(s, x, 5, 9, 9, 9, 255);
        setPixel(s, c.softX, 8, 9, 9, 9, 200);
        const util::Texture t = util::fromSurface(s, true);
        EXPECT_EQ(t.hardWithin(0, 0, 0.5, 1), c.leftHard) << "soft texel at x = " << c.softX;
        EXPECT_EQ(t.hardWithin(0.5, 0, 1, 1), c.rightHard) << "soft texel at x = " << c.softX;
        const GLuint id = t.id;
        glDeleteTextures(1, &id);
    }
}

TEST_F(TextureTest, FilteredTexturesAreNeverHard) {
    const GLint saved = util::magFilter;
    util::magFilter = GL_LINEAR;
    // Blank and transparent throughout, this sheet has no soft texel, so the linear filter alone
    // must make the answer false.
    const util::Texture t = util::fromSurface(rgbaSurface(4, 4), true);
    util::magFilter = saved;
    EXPECT_FALSE(t.hardWithin(0, 0, 1, 1));
    const GLuint id = t.id;
    glDeleteTextures(1, &id);
}

TEST_F(TextureTest, FailureMessages) {
    try {
        util::loadTexture("../res/texture/no-such-image.png");
        FAIL() << "no exception";
    } catch (const util::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-image.png"), std::string::npos) << e.what();
        // The exception carries SDL's own error text unchanged, and nothing since may have
        // replaced it.
        EXPECT_STREQ(e.what(), SDL_GetError());
    }
    try {
        util::fromSurface(nullptr, true);
        FAIL() << "no exception";
    } catch (const util::Exception& e) {
        EXPECT_STREQ(e.what(), "surface is null");
    }
    GLuint before = 0;
    glGenTextures(1, &before);
    const unsigned char pixel[4 * 3 * 2] = {};
    // Each size has one side that is no power of two, so width and height are both put to the
    // test. The 24 bytes of pixel fit either shape.
    for (const auto& size : {std::pair{3, 2}, std::pair{2, 3}}) {
        try {
            util::Texture(size.first, size.second, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            FAIL() << "no exception";
        } catch (const util::Exception& e) {
            EXPECT_STREQ(e.what(), "Enforcement failed");
        }
    }
    GLuint after = 0;
    glGenTextures(1, &after);
    // Relies on the driver giving out names in sequence: a name taken by either failed constructor
    // would leave a gap.
    EXPECT_EQ(after, before + 1) << "a failed upload made a texture name";
    glDeleteTextures(1, &before);
    glDeleteTextures(1, &after);
}

}  // namespace
