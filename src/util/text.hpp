// TrueType text drawn as textured quads from glyphs rendered once per font and cached.
#pragma once

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "util/glyphatlas.hpp"
#include "util/texture.hpp"

namespace util {

// One cached glyph. Lengths in ems (pixels / point size), y up, relative to the pen on the baseline.
struct CharacterCache {
    Texture texture;   // the rendered glyph, outline included
    double minX = 0;   // the box, widened by the outline on every side
    double maxX = 0;
    double minY = 0;
    double maxY = 0;
    double advance = 0;  // pen movement; the outline doesn't change it
    AtlasGlyph inAtlas;  // the same texels in the font's atlas, for batched drawing
};

class TextPen;

// A font configured by one row of the font list. Every UTF-16 code unit is rendered once into its
// own texture, copied into the font's atlas; drawing call by call binds the glyph's texture and
// emits one quad, batched drawing queues a quad from the atlas. Lengths are in ems: a caller
// scales the modelview matrix to get pixels.
class SDLTTFText {
public:
    enum RenderMode : int { solid = 0, shaded = 1, blended = 2 };

    // renderMode: exactly "solid", "shaded" or "blended", anything else is solid. style: the letters
    // b, i, u, s anywhere. Offsets are in pixels at this size. An unusable file raises TTFException.
    SDLTTFText(std::u16string_view file, std::u16string_view renderMode, int size, int outline,
               std::u16string_view style, SDL_Color color, SDL_Color backgroundColor,
               SDL_Color outlineColor, GLint magFilter, GLint minFilter, int offsetX, int offsetY);
    virtual ~SDLTTFText();
    SDLTTFText(const SDLTTFText&) = delete;
    SDLTTFText& operator=(const SDLTTFText&) = delete;

    // The glyph of ch with its outline; the caller frees it. Null when SDL_ttf can't render it.
    // With an outline, body and outline are both converted to 32-bit RGBA first, so every render
    // mode merges the same way (see renderGlyph in the source).
    virtual SDL_Surface* renderGlyph(char16_t ch);
    virtual void preload(std::u16string_view text);
    virtual void cacheCharacter(char16_t ch);
    // From the current matrix: the first baseline one em down, lines one em apart, tab stops every
    // 4 ems, in the current colour. The line moves stay on the caller's matrix.
    virtual void draw(std::u16string_view text);
    // Draws ch at the pen and moves the pen by its advance, which it returns. Needs GL_TEXTURE_2D on.
    virtual double drawChar(char16_t ch);
    // The same through a pen: queued from the atlas when the pen is batched, drawChar(ch) otherwise.
    double drawChar(char16_t ch, TextPen& pen);
    virtual double advanceOf(char16_t ch);

    // The cached glyph of ch, rendering it on first use.
    const CharacterCache& glyph(char16_t ch);
    // How many glyphs this font has rendered so far (outline passes count once).
    std::size_t renderCount() const { return renders; }

    TTF_Font* ttfFont = nullptr;
    RenderMode renderMode = solid;
    int size = 0;
    int outline = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    SDL_Color color{0, 0, 0, 0};
    SDL_Color backgroundColor{0, 0, 0, 0};
    SDL_Color outlineColor{0, 0, 0, 0};
    GLint magFilter = GL_NEAREST;
    GLint minFilter = GL_NEAREST;
    double offsetX = 0;  // ems
    double offsetY = 0;  // ems, up
    std::unordered_map<char16_t, CharacterCache> cache;  // owns the glyph textures
    GlyphAtlas atlas;
    std::u16string buffer;  // for callers that format a text before drawing it

    // Live font objects.
    static int instances;

private:
    SDL_Surface* renderPass(char16_t ch, bool useOutline);
    std::size_t renders = 0;
};

}  // namespace util
