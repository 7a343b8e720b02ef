// Glyph rendering with outlines, the per-font glyph cache and the drawing of texts as quads.
#include "util/text.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "util/exception.hpp"
#include "util/surface.hpp"
#include "util/textpen.hpp"
#include "util/ttf.hpp"
#include "util/utf.hpp"

namespace util {

int SDLTTFText::instances = 0;

namespace {

// True when the font objects started SDL_ttf themselves: only then may the last one stop it.
// Start-up starts it for the shared font of Text, which must outlive any font object.
bool ttfStartedHere = false;


constexpr Uint32 redMask = 0x000000FF;
constexpr Uint32 greenMask = 0x0000FF00;
constexpr Uint32 blueMask = 0x00FF0000;
constexpr Uint32 alphaMask = 0xFF000000;

SurfacePtr rgbaSurface(int w, int h) {
    return SurfacePtr(
        SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, redMask, greenMask, blueMask, alphaMask));
}

// A 32-bit RGBA copy of a rendered pass: solid glyphs keep their colour-keyed background
// transparent, shaded glyphs are opaque (background box included), blended ones keep their alpha.
SurfacePtr toRgba(SDL_Surface* source) {
    SurfacePtr copy = rgbaSurface(source->w, source->h);
    if (copy == nullptr) return nullptr;
    if (source->flags & SDL_SRCALPHA) SDL_SetAlpha(source, 0, 255);
    if (SDL_BlitSurface(source, nullptr, copy.get(), nullptr) == -1) return nullptr;
    return copy;
}

// A shaded pass's palette ramps from the background (index 0) to the glyph colour (last index):
// the copy is the glyph colour with the ramp position as alpha, so it blends like a blended glyph.
SurfacePtr coverageToRgba(SDL_Surface* source) {
    const SDL_Palette* const palette = source->format->palette;
    if (palette == nullptr || palette->ncolors < 2 || source->format->BytesPerPixel != 1)
        return toRgba(source);
    SurfacePtr copy = rgbaSurface(source->w, source->h);
    if (copy == nullptr) return nullptr;
    const SDL_Color top = palette->colors[palette->ncolors - 1];
    const Uint32 rgb = top.r | (top.g << 8) | (top.b << 16);
    SDL_LockSurface(source);
    for (int y = 0; y < source->h; ++y) {
        const Uint8* const row = static_cast<const Uint8*>(source->pixels) + y * source->pitch;
        Uint32* const out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < source->w; ++x) {
            const Uint32 alpha = std::min<Uint32>(row[x], palette->ncolors - 1) * 255 / (palette->ncolors - 1);
            out[x] = rgb | (alpha << 24);
        }
    }
    SDL_UnlockSurface(source);
    return copy;
}

Uint32* pixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
}

// Every outline pixel under the body gets at least the body's alpha (the sum, capped at 255), so
// the blit of the body, which keeps the destination alpha, leaves no holes at antialiased edges.
void mergeAlpha(SDL_Surface* outer, SDL_Surface* inner, int dx, int dy) {
    SDL_LockSurface(outer);
    SDL_LockSurface(inner);
    const int xEnd = std::min(inner->w, outer->w - dx);
    const int yEnd = std::min(inner->h, outer->h - dy);
    for (int y = std::max(0, -dy); y < yEnd; ++y) {
        for (int x = std::max(0, -dx); x < xEnd; ++x) {
            Uint32& o = *pixelAt(outer, x + dx, y + dy);
            const Uint32 sum = (o >> 24) + (*pixelAt(inner, x, y) >> 24);
            o = (o & ~alphaMask) | (std::min<Uint32>(sum, 255) << 24);
        }
    }
    SDL_UnlockSurface(inner);
    SDL_UnlockSurface(outer);
}

// Swaps the program-wide texture filters for the duration of a scope.
class FilterSwap {
public:
    FilterSwap(GLint mag, GLint min) : savedMag(util::magFilter), savedMin(util::minFilter) {
        util::magFilter = mag;
        util::minFilter = min;
    }
    ~FilterSwap() {
        util::magFilter = savedMag;
        util::minFilter = savedMin;
    }
    FilterSwap(const FilterSwap&) = delete;
    FilterSwap& operator=(const FilterSwap&) = delete;

private:
    const GLint savedMag;
    const GLint savedMin;
};

}  // namespace

SDLTTFText::SDLTTFText(std::u16string_view file, std::u16string_view renderMode, int size,
                       int outline, std::u16string_view style, SDL_Color color,
                       SDL_Color backgroundColor, SDL_Color outlineColor, GLint magFilter,
                       GLint minFilter, int offsetX, int offsetY)
    : size(size),
      outline(outline),
      color(color),
      backgroundColor(backgroundColor),
      outlineColor(outlineColor),
      magFilter(magFilter),
      minFilter(minFilter),
      offsetX(static_cast<double>(offsetX) / size),
      offsetY(static_cast<double>(offsetY) / size),
      atlas(magFilter, minFilter) {
    if (TTF_WasInit() == 0) {
        if (TTF_Init() == -1) UTIL_THROW(TTFException, "TTF_Init");
        ttfStartedHere = true;
    }
    this->renderMode = renderMode == u"shaded" ? shaded : renderMode == u"blended" ? blended : solid;
    bold = style.find(u'b') != std::u16string_view::npos;
    italic = style.find(u'i') != std::u16string_view::npos;
    underline = style.find(u'u') != std::u16string_view::npos;
    strikethrough = style.find(u's') != std::u16string_view::npos;

    const std::string path = toUtf8(file);
    ttfFont = TTF_OpenFont(path.c_str(), size);
    if (ttfFont == nullptr) UTIL_THROW(TTFException, "", path);
    ++instances;
    TTF_SetFontStyle(ttfFont, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0) |
                                  (underline ? TTF_STYLE_UNDERLINE : 0) |
                                  (strikethrough ? TTF_STYLE_STRIKETHROUGH : 0));
}

SDLTTFText::~SDLTTFText() {
    for (auto& entry : cache) {
        const GLuint id = entry.second.texture.id;
        glDeleteTextures(1, &id);
    }
    cache.clear();
    TTF_CloseFont(ttfFont);
    if (--instances == 0 && ttfStartedHere) {
        TTF_Quit();
        ttfStartedHere = false;
    }
}

SDL_Surface* SDLTTFText::renderPass(char16_t ch, bool useOutline) {
    if (useOutline) TTF_SetFontOutline(ttfFont, outline);
    const SDL_Color& c = useOutline ? outlineColor : color;
    SDL_Surface* surface = nullptr;
    switch (renderMode) {
    case solid: surface = TTF_RenderGlyph_Solid(ttfFont, ch, c); break;
    case shaded: surface = TTF_RenderGlyph_Shaded(ttfFont, ch, c, backgroundColor); break;
    case blended: surface = TTF_RenderGlyph_Blended(ttfFont, ch, c); break;
    }
    if (useOutline) TTF_SetFontOutline(ttfFont, 0);
    return surface;
}

// With an outline both passes are converted to 32-bit RGBA so that every render mode merges the
// same way: the outline's alpha is raised under the body, then the body is alpha-blended on top,
// centred. solid: both backgrounds transparent, body pixels opaque over the outline. shaded: the
// outline pass keeps its opaque background box; the body blends onto it by its coverage, giving
// background, outline ring and body. blended: per-pixel alpha as rendered.
SDL_Surface* SDLTTFText::renderGlyph(char16_t ch) {
    ++renders;
    if (outline == 0) return renderPass(ch, false);

    const SurfacePtr outerPass(renderPass(ch, true));
    const SurfacePtr innerPass(renderPass(ch, false));
    if (outerPass == nullptr || innerPass == nullptr) return nullptr;
    SurfacePtr outer = toRgba(outerPass.get());
    const SurfacePtr inner =
        renderMode == shaded ? coverageToRgba(innerPass.get()) : toRgba(innerPass.get());
    if (outer == nullptr || inner == nullptr) return nullptr;
    SDL_SetAlpha(inner.get(), SDL_SRCALPHA, 255);

    const int dx = (outer->w - inner->w + 1) / 2;
    const int dy = (outer->h - inner->h + 1) / 2;
    mergeAlpha(outer.get(), inner.get(), dx, dy);
    SDL_Rect at{static_cast<Sint16>(dx), static_cast<Sint16>(dy), 0, 0};
    SDL_BlitSurface(inner.get(), nullptr, outer.get(), &at);
    return outer.release();
}

void SDLTTFText::preload(std::u16string_view text) {
    for (const char16_t c : text) cacheCharacter(c);
}

const CharacterCache& SDLTTFText::glyph(char16_t ch) {
    const auto found = cache.find(ch);
    if (found != cache.end()) return found->second;
    cacheCharacter(ch);
    return cache.find(ch)->second;
}

void SDLTTFText::cacheCharacter(char16_t ch) {
    if (cache.find(ch) != cache.end()) return;
    const FilterSwap filters(magFilter, minFilter);

    CharacterCache record;
    record.texture = fromSurface(renderGlyph(ch), true);
    record.inAtlas = atlas.add(record.texture);
    TTF_SetFontOutline(ttfFont, 0);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics(ttfFont, ch, &minx, &maxx, &miny, &maxy, &advance);
    const double em = size;
    record.minX = minx / em;
    record.maxX = maxx / em;
    record.minY = miny / em;
    record.maxY = maxy / em;
    record.advance = advance / em;
    if (outline > 0) {
        const double o = outline / em;
        record.minX -= o;
        record.maxX += o;
        record.minY -= o;
        record.maxY += o;
    }
    cache.emplace(ch, record);
}

double SDLTTFText::drawChar(char16_t ch) {
    const CharacterCache& g = glyph(ch);
    const Texture& t = g.texture;
    glBindTexture(GL_TEXTURE_2D, t.id);
    glBegin(GL_QUADS);
    glTexCoord2d(t.left, t.bottom);
    glVertex3d(offsetX + g.minX, offsetY + g.minY, 0);
    glTexCoord2d(t.right, t.bottom);
    glVertex3d(offsetX + g.maxX, offsetY + g.minY, 0);
    glTexCoord2d(t.right, t.top);
    glVertex3d(offsetX + g.maxX, offsetY + g.maxY, 0);
    glTexCoord2d(t.left, t.top);
    glVertex3d(offsetX + g.minX, offsetY + g.maxY, 0);
    glEnd();
    glTranslated(g.advance, 0, 0);
    return g.advance;
}

double SDLTTFText::advanceOf(char16_t ch) { return glyph(ch).advance; }

double SDLTTFText::drawChar(char16_t ch, TextPen& pen) {
    if (!pen.batched()) return drawChar(ch);
    const CharacterCache& g = glyph(ch);
    const AtlasGlyph& a = g.inAtlas;
    // drawChar's corners and their order, from the atlas.
    const double left = offsetX + g.minX, right = offsetX + g.maxX;
    const double bottom = offsetY + g.minY, top = offsetY + g.maxY;
    pen.quad(a.page, QuadCorners{{left, right, right, left},
                                 {bottom, bottom, top, top},
                                 {a.s0, a.s1, a.s1, a.s0},
                                 {a.t1, a.t1, a.t0, a.t0}});
    pen.translate(g.advance, 0);
    return g.advance;
}

void SDLTTFText::draw(std::u16string_view text) {
    TextPen pen;
    if (!pen.batched()) {
        glEnable(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    }
    pen.translate(0, -1);
    pen.pushMatrix();
    double penX = 0;
    for (const char16_t c : text) {
        switch (c) {
        case u'\n':
            pen.popMatrix();
            pen.translate(0, -1);
            pen.pushMatrix();
            penX = 0;
            break;
        case u'\r': break;
        case u'\t': {
            const double t = 4 - std::fmod(penX, 4.0);
            pen.translate(t, 0);
            penX += t;
            break;
        }
        case u' ':
        case u'\u3000': {
            const double advance = advanceOf(c);
            pen.translate(advance, 0);
            penX += advance;
            break;
        }
        default: penX += drawChar(c, pen);
        }
    }
    pen.popMatrix();
    if (pen.batched()) {
        pen.finish();
        return;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glDisable(GL_TEXTURE_2D);
}

}  // namespace util
