// Glyph text: settings from the constructor, the glyph cache, metrics, outlines and drawing.
#include "util/text.hpp"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/pixel_space.hpp"
#include "support/sdl_fixture.hpp"
#include "util/exception.hpp"
#include "util/ttf.hpp"

namespace {

// Draws glyphs in a live GL window and judges them by what can be read back: pixels, metrics,
// cache contents and the program-wide filters. Fonts come from makeFont(), drawAt() places text in
// pixels, and grab() fetches part of the back buffer for comparison or for counting with lit().
// Layout is checked by drawing a letter twice, once through the feature and once straight at the
// expected spot, with clear() in between, so no reference image is needed. The font path is
// relative, so the tests must run from a folder beside res.
constexpr char16_t fontFile[] = u"../res/font/Migu-1M-bold.ttf";
// SDL 1.2 leaves the fourth field of SDL_Color unused, so the 0 does not mean transparent.
const SDL_Color white{255, 255, 255, 0};
const SDL_Color black{0, 0, 0, 0};

// The colours go in as body, background, outline. The last two are black here, so on the black
// window the red channel shows the body alone.
std::unique_ptr<util::SDLTTFText> makeFont(int size, int outline, std::u16string_view mode = u"blended",
                                           std::u16string_view style = u"") {
    return std::make_unique<util::SDLTTFText>(fontFile, mode, size, outline, style, white, black,
                                              black, GL_NEAREST, GL_NEAREST, 0, 0);
}

class TextTest : public testsupport::GlTest {
protected:
    // Pixel space: origin bottom-left of the 640 x 480 window, blending on a black background.
    void SetUp() override { testsupport::pixelSpace(640, 480); }
    static void clear() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Red channel of the rectangle [x0, x1) x [y0, y1) of the back buffer.
    static std::vector<unsigned char> grab(int x0, int y0, int x1, int y1) {
        // The cast comes first so that the whole product is computed in size_t. grab(80, 330, 160,
        // 370) takes 80 * 40 * 4 = 12800 bytes and returns 3200 red values, bottom row first.
        std::vector<unsigned char> rgba(static_cast<std::size_t>(x1 - x0) * (y1 - y0) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<unsigned char> red;
        for (std::size_t i = 0; i < rgba.size(); i += 4) red.push_back(rgba[i]);
        return red;
    }
    // Counts texels clearly brighter than the background. Tests that compare two grabs use it to
    // rule out that both are equal merely because both are blank.
    static int lit(const std::vector<unsigned char>& red) {
        int n = 0;
        for (const unsigned char v : red) n += v > 64;
        return n;
    }
    // Draws text with draw() at pixel (x, y) with 1 em = size pixels; restores the matrix.
    static void drawAt(util::SDLTTFText& font, std::u16string_view text, double x, double y) {
        // draw() moves the matrix for its lines and leaves it moved, so without the push and pop a
        // second drawAt() would start from the wrong place.
        glPushMatrix();
        // Translating before scaling keeps x and y in pixels. The first baseline then lies one em
        // below y: for size 24 and y = 400 it is at 376.
        glTranslated(x, y, 0);
        glScaled(font.size, font.size, 1);
        font.draw(text);
        glPopMatrix();
    }
};

TEST_F(TextTest, RenderModeAndStyleFromTheirTexts) {
    // Modes match by exact, case-sensitive text; "Blended" and the empty text both fall back to
    // solid.
    const struct { const char16_t* mode; util::SDLTTFText::RenderMode expected; } modes[] = {
        {u"solid", util::SDLTTFText::solid},   {u"shaded", util::SDLTTFText::shaded},
        {u"blended", util::SDLTTFText::blended}, {u"Blended", util::SDLTTFText::solid},
        {u"", util::SDLTTFText::solid}};
    for (const auto& m : modes) EXPECT_EQ(makeFont(12, 0, m.mode)->renderMode, m.expected);

    // A style is a set of letters in any order, so "sub" gives strikethrough, underline and bold.
    // The capital B sets nothing.
    const struct { const char16_t* style; bool b, i, u, s; int ttf; } styles[] = {
        {u"", false, false, false, false, TTF_STYLE_NORMAL},
        {u"bi", true, true, false, false, TTF_STYLE_BOLD | TTF_STYLE_ITALIC},
        {u"sub", true, false, true, true, TTF_STYLE_BOLD | TTF_STYLE_UNDERLINE | TTF_STYLE_STRIKETHROUGH},
        {u"B", false, false, false, false, TTF_STYLE_NORMAL}};
    for (const auto& s : styles) {
        const auto font = makeFont(12, 0, u"solid", s.style);
        EXPECT_EQ(font->bold, s.b);
        EXPECT_EQ(font->italic, s.i);
        EXPECT_EQ(font->underline, s.u);
        EXPECT_EQ(font->strikethrough, s.s);
        // The flags must also have reached SDL_ttf's own font, not just the fields of the wrapper.
        EXPECT_EQ(TTF_GetFontStyle(font->ttfFont), s.ttf);
    }
    // Offsets are given in pixels and stored in ems: 6 / 24 = 0.25 and -3 / 24 = -0.125.
    const util::SDLTTFText offset(fontFile, u"solid", 24, 0, u"", white, black, black, GL_LINEAR,
                                  GL_NEAREST, 6, -3);
    EXPECT_DOUBLE_EQ(offset.offsetX, 0.25);
    EXPECT_DOUBLE_EQ(offset.offsetY, -0.125);
}

TEST_F(TextTest, MissingFontFileRaisesTtfException) {
    const int before = util::SDLTTFText::instances;
    try {
        util::SDLTTFText(u"../res/font/none.ttf", u"solid", 12, 0, u"", white, black, black,
                         GL_NEAREST, GL_NEAREST, 0, 0);
        FAIL() << "no exception";
    } catch (const util::TTFException& e) {
        // rfind with position 0 can match only at the start, so this asks that the message begin
        // with a colon.
        EXPECT_EQ(std::string(e.what()).rfind(":", 0), 0u) << e.what();
    }
    // A constructor that throws must leave the instance count as it found it, since no destructor
    // runs for the unfinished object.
    EXPECT_EQ(util::SDLTTFText::instances, before);
}

TEST_F(TextTest, EachCharacterIsRenderedOnce) {
    const auto font = makeFont(24, 2);
    drawAt(*font, u"ab", 10, 400);
    drawAt(*font, u"ab", 10, 300);
    font->preload(u"abba");
    // advanceOf() has to answer from the cached entry; a fresh rendering here would push the count
    // below past 2.
    EXPECT_DOUBLE_EQ(font->advanceOf(u'a'), font->cache.at(u'a').advance);
    EXPECT_EQ(font->renderCount(), 2u);
    EXPECT_EQ(font->cache.size(), 2u);

    // Outside the BMP: the two UTF-16 halves are cached one by one.
    font->preload(u"\U0001F600");
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits give 0xD83D and its lower ten 0xDE00.
    EXPECT_EQ(font->cache.count(u'\xD83D'), 1u);
    EXPECT_EQ(font->cache.count(u'\xDE00'), 1u);
}

struct Pixel { int r, g, b, a; };
// Works for 8-bit and 32-bit surfaces alike. SDL_GetRGBA reports alpha 255 for a format without an
// alpha channel, so reading 0 proves that the glyph carries one.
Pixel pixelOf(SDL_Surface* s, int x, int y) {
    SDL_LockSurface(s);
    Uint32 value = 0;
    // Rows are pitch bytes apart, which may be more than the width needs. A pixel narrower than
    // four bytes fills the low end of the zeroed value on a little-endian machine.
    std::memcpy(&value, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

// White body, red outline, blue background: along the middle row of a filled square the outline shows left
// of the body, the body keeps its own colour, opaque; only shaded glyphs keep a background box.
TEST_F(TextTest, OutlineSitsUnderTheBodyInEveryMode) {
    const SDL_Color red{255, 0, 0, 0}, blue{0, 0, 255, 0};
    for (const char16_t* mode : {u"solid", u"shaded", u"blended"}) {
        util::SDLTTFText font(fontFile, mode, 32, 2, u"", white, blue, red, GL_NEAREST, GL_NEAREST, 0, 0);
        // The caller owns the surface renderGlyph() returns, hence the SDL_FreeSurface at the end
        // of each pass.
        SDL_Surface* const glyph = font.renderGlyph(u'\u25A0');
        ASSERT_NE(glyph, nullptr);
        const int y = glyph->h / 2;
        int firstRed = -1, firstWhite = -1;
        for (int x = 0; x < glyph->w; ++x) {
            const Pixel p = pixelOf(glyph, x, y);
            // The limits are loose because blended edges are soft; the body below must be fully
            // opaque and nearly pure white.
            if (firstRed < 0 && p.a > 100 && p.r > 150 && p.g < 80 && p.b < 80) firstRed = x;
            if (firstWhite < 0 && p.a == 255 && p.r > 240 && p.g > 240 && p.b > 240) firstWhite = x;
        }
        EXPECT_GE(firstRed, 0) << "no outline";
        // This also fails when no body was found, because firstWhite is then still -1.
        EXPECT_GT(firstWhite, firstRed) << "no body right of the outline";
        // The outline is a ring: inside it only the merge makes the body opaque.
        const Pixel centre = pixelOf(glyph, glyph->w / 2, y);
        EXPECT_EQ(centre.a, 255);
        // Green tells the body from both the red outline and the blue background, neither of which
        // has any.
        EXPECT_GT(centre.g, 240);
        const Pixel corner = pixelOf(glyph, 0, 0);
        if (font.renderMode == util::SDLTTFText::shaded) {
            EXPECT_EQ(corner.a, 255);
            EXPECT_GT(corner.b, 200);
        } else {
            EXPECT_EQ(corner.a, 0);
        }
        SDL_FreeSurface(glyph);
    }
}

// A glyph SDL_ttf can't render fails the texture conversion; nothing is cached, filters come back.
TEST_F(TextTest, FailedGlyphCachesNothingAndRestoresFilters) {
    // Overriding renderGlyph() makes the failure certain while the rest of cacheCharacter() runs
    // as usual.
    struct Broken : util::SDLTTFText {
        Broken() : SDLTTFText(fontFile, u"solid", 12, 0, u"", white, black, black, GL_LINEAR, GL_LINEAR, 0, 0) {}
        SDL_Surface* renderGlyph(char16_t) override {
            // The font's filters must already be in force at this point; otherwise the check that
            // they come back would prove nothing.
            EXPECT_EQ(util::magFilter, GL_LINEAR);
            return nullptr;
        }
    } font;
    try {
        font.cacheCharacter(u'a');
        FAIL() << "no exception";
    } catch (const util::Exception& e) {
        EXPECT_STREQ(e.what(), "surface is null");
    }
    EXPECT_TRUE(font.cache.empty());
    // Left at GL_LINEAR after the exception, the globals would change the textures made by
    // whatever runs next.
    EXPECT_EQ(util::magFilter, GL_NEAREST);
    EXPECT_EQ(util::minFilter, GL_NEAREST);
}

TEST_F(TextTest, OutlineWidensTheBoxButNotTheAdvance) {
    const auto plain = makeFont(24, 0);
    const auto outlined = makeFont(24, 2);
    // Going through a u16string leaves out the literal's closing zero, which a loop over the array
    // itself would visit as a character.
    for (const char16_t c : std::u16string(u"Ag字")) {
        const util::CharacterCache& p = plain->glyph(c);
        const util::CharacterCache& o = outlined->glyph(c);
        // Metrics are in ems, so an outline of 2 pixels at size 24 moves each side by 2 / 24,
        // about 0.083.
        EXPECT_NEAR(o.minX, p.minX - 2.0 / 24, 1e-12);
        EXPECT_NEAR(o.maxX, p.maxX + 2.0 / 24, 1e-12);
        EXPECT_NEAR(o.minY, p.minY - 2.0 / 24, 1e-12);
        EXPECT_NEAR(o.maxY, p.maxY + 2.0 / 24, 1e-12);
        // An equal advance keeps outlined and plain text spaced alike, so their glyphs can be laid
        // over each other.
        EXPECT_DOUBLE_EQ(o.advance, p.advance);
        EXPECT_GT(o.texture.width, p.texture.width);
    }
}

// Filters of the font while its glyphs are made, the program-wide ones before and after.
TEST_F(TextTest, GlyphTexturesTakeTheFontFilters) {
    const util::SDLTTFText font(fontFile, u"blended", 16, 0, u"", white, black, black, GL_LINEAR,
                                GL_LINEAR, 0, 0);
    auto& f = const_cast<util::SDLTTFText&>(font);
    f.cacheCharacter(u'x');
    GLint mag = 0;
    // glGetTexParameteriv reads the bound texture, so the cached glyph has to be bound first.
    glBindTexture(GL_TEXTURE_2D, f.cache.at(u'x').texture.id);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
    EXPECT_EQ(mag, GL_LINEAR);
    EXPECT_EQ(util::magFilter, GL_NEAREST);
    EXPECT_EQ(util::minFilter, GL_NEAREST);
}

TEST_F(TextTest, SecondLineIsOneEmLowerAtTheLeftMargin) {
    const auto font = makeFont(24, 0);
    // Line 1's baseline at y = 376, line 2's at 352; everything below 370 belongs to the b.
    drawAt(*font, u"a\nb", 100, 400);
    const auto both = grab(80, 330, 160, 370);
    clear();
    // Drawn from 376, the lone b gets its baseline at 352, just where the second line had it.
    drawAt(*font, u"b", 100, 376);
    const auto alone = grab(80, 330, 160, 370);
    EXPECT_GT(lit(alone), 20);
    EXPECT_EQ(both, alone);

    glLoadIdentity();
    font->draw(u"a\nb\n");
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // Element 13 is the vertical shift of the column-major matrix: one em down to the first
    // baseline and one for each of the two line breaks, the trailing one included.
    EXPECT_DOUBLE_EQ(m[13], -3.0) << "the line moves stay on the caller's matrix";
    glLoadIdentity();
}

TEST_F(TextTest, TabsStopEveryFourEms) {
    const auto font = makeFont(24, 0);
    // The two i's are narrower than four ems, so their tab still stops at 4. Four full-width
    // spaces end exactly on that stop, and a tab from there must go on to 8 rather than stay put.
    const struct { const char16_t* text; int stop; } cases[] = {
        {u"\tX", 4}, {u"\t\tX", 8}, {u"ii\tX", 4}, {u"\u3000\u3000\u3000\u3000\tX", 8}};
    for (const auto& c : cases) {
        clear();
        drawAt(*font, c.text, 20, 400);
        // The window opens 2 pixels left of the stop, so an X placed slightly too far left also
        // shows. For stop 4 the X starts at 20 + 96 = 116 and the window covers 114 to 153.
        const int x0 = 20 + c.stop * 24 - 2;
        const auto tabbed = grab(x0, 350, x0 + 40, 400);
        clear();
        drawAt(*font, u"X", 20 + c.stop * 24, 400);
        const auto direct = grab(x0, 350, x0 + 40, 400);
        EXPECT_GT(lit(direct), 20);
        EXPECT_EQ(tabbed, direct) << c.stop;
    }
}

}  // namespace
