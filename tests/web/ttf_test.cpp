// The browser build's SDL_ttf calls on FreeType (web/sdl/ttf.c, compiled here for the desktop under
// other names) against the desktop's SDL_ttf: the same measures and the same pixels, glyph by
// glyph, for the game's two fonts as its resource list sets them.
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// web/sdl/ttf.c under the names tests/CMakeLists.txt gives it.
extern "C" {
// Opens the same font file in both libraries, gives both the same style and outline, and compares
// metrics and rendered surfaces for one character at a time. pixelsOf() turns a surface into a
// plain list of numbers and frees it, so render calls can be passed to it directly. SDL_ttf's
// header names its font type with this same struct tag, so the compiler will not notice a font of
// one library handed to the other; keep desktop with the TTF_ calls and browser with the shim_
// ones.
struct _TTF_Font;
int shim_TTF_Init(void);
_TTF_Font* shim_TTF_OpenFont(const char* file, int ptsize);
void shim_TTF_CloseFont(_TTF_Font* font);
void shim_TTF_SetFontStyle(_TTF_Font* font, int style);
void shim_TTF_SetFontOutline(_TTF_Font* font, int outline);
int shim_TTF_GlyphMetrics(_TTF_Font* font, Uint16 ch, int* minx, int* maxx, int* miny, int* maxy, int* advance);
SDL_Surface* shim_TTF_RenderGlyph_Solid(_TTF_Font* font, Uint16 ch, SDL_Color fg);
SDL_Surface* shim_TTF_RenderGlyph_Shaded(_TTF_Font* font, Uint16 ch, SDL_Color fg, SDL_Color bg);
SDL_Surface* shim_TTF_RenderGlyph_Blended(_TTF_Font* font, Uint16 ch, SDL_Color fg);
}

namespace {

// The environment variable must be set, since a std::string cannot be built from the null pointer
// getenv returns otherwise.
std::string fontPath() { return std::string(std::getenv("QUILLON_SOURCE_DIR")) + "/res/font/Migu-1M-bold.ttf"; }

// A surface's pixels as 32-bit words (8-bit surfaces as their palette's colours and the index).
std::vector<Uint32> pixelsOf(SDL_Surface* s) {
    std::vector<Uint32> out;
    // Size, depth and colour key lead the list, so surfaces of different shape differ even when
    // their pixels would read alike.
    out.push_back(static_cast<Uint32>(s->w));
    out.push_back(static_cast<Uint32>(s->h));
    out.push_back(s->format->BitsPerPixel);
    out.push_back(s->flags & SDL_SRCCOLORKEY ? s->format->colorkey : 0xFFFFFFFF);
    for (int y = 0; y < s->h; ++y) {
        // Stepping by each surface's own pitch leaves row padding out of the comparison.
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (s->format->BytesPerPixel == 4) {
                out.push_back(reinterpret_cast<const Uint32*>(row)[x]);
            } else {
                const SDL_Color c = s->format->palette->colors[row[x]];
                // The index fills the top byte, so two palette entries of one colour still differ:
                // index 1 with colour 24, 16, 40 becomes 0x01181028.
                out.push_back(static_cast<Uint32>(row[x]) << 24 | c.r << 16 | c.g << 8 | c.b);
            }
        }
    }
    SDL_FreeSurface(s);
    return out;
}

TEST(BrowserTtf, GlyphsMatchTheDesktopsSdlTtf) {
    ASSERT_EQ(TTF_Init(), 0);
    ASSERT_EQ(shim_TTF_Init(), 0);
    struct Font {
        const char* name;
        int size, outline, style;
    };
    // The resource list's "main" (28, outline 2, bold) and "data" (12); one in italics' absence.
    const Font fonts[] = {{"main", 28, 2, TTF_STYLE_BOLD}, {"data", 12, 0, 0}, {"plain 24", 24, 0, 0}};
    std::u16string glyphs;
    // The printable ASCII characters, 95 in number, from the space to the tilde.
    for (char16_t c = u' '; c <= u'~'; ++c) glyphs += c;
    glyphs += u"あいうえおかきくけこふみのやた階層表示一時停止残りゲームオーバー、。ー＆";
    const SDL_Color white{255, 255, 255, 0}, black{0, 0, 0, 0}, outline{24, 16, 40, 0};
    for (const Font& f : fonts) {
        SCOPED_TRACE(f.name);
        TTF_Font* desktop = TTF_OpenFont(fontPath().c_str(), f.size);
        _TTF_Font* browser = shim_TTF_OpenFont(fontPath().c_str(), f.size);
        ASSERT_NE(desktop, nullptr);
        ASSERT_NE(browser, nullptr);
        TTF_SetFontStyle(desktop, f.style);
        shim_TTF_SetFontStyle(browser, f.style);
        for (const char16_t ch : glyphs) {
            // Cast to int so that the trace shows the character's code.
            SCOPED_TRACE(static_cast<int>(ch));
            int d[5], b[5];
            ASSERT_EQ(TTF_GlyphMetrics(desktop, ch, &d[0], &d[1], &d[2], &d[3], &d[4]), 0);
            ASSERT_EQ(shim_TTF_GlyphMetrics(browser, ch, &b[0], &b[1], &b[2], &b[3], &b[4]), 0);
            // As vectors, the five measures are compared at once and a failure prints them
            // together.
            EXPECT_EQ(std::vector<int>(d, d + 5), std::vector<int>(b, b + 5));
            // A font without an outline simply runs the same comparison twice.
            for (const int width : {0, f.outline}) {
                TTF_SetFontOutline(desktop, width);
                shim_TTF_SetFontOutline(browser, width);
                EXPECT_EQ(pixelsOf(TTF_RenderGlyph_Blended(desktop, ch, white)),
                          pixelsOf(shim_TTF_RenderGlyph_Blended(browser, ch, white)));
                EXPECT_EQ(pixelsOf(TTF_RenderGlyph_Shaded(desktop, ch, outline, black)),
                          pixelsOf(shim_TTF_RenderGlyph_Shaded(browser, ch, outline, black)));
                EXPECT_EQ(pixelsOf(TTF_RenderGlyph_Solid(desktop, ch, white)),
                          pixelsOf(shim_TTF_RenderGlyph_Solid(browser, ch, white)));
            }
            // Back to no outline, so that the next character's metrics are measured under the same
            // setting as the first one's.
            TTF_SetFontOutline(desktop, 0);
            shim_TTF_SetFontOutline(browser, 0);
            // Stops at the first character that differs; a fault common to many would otherwise
            // print long pixel lists for each.
            if (HasFailure()) return;
        }
        TTF_CloseFont(desktop);
        shim_TTF_CloseFont(browser);
    }
}

}  // namespace
