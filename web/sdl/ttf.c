/* SDL_ttf's glyph calls on FreeType for the browser build: the same measures and coverage as
   SDL_ttf 2.0 takes from FreeType (hinted outlines, 26.6 metrics rounded outward, the stroker's
   round outline, bold as a smear of the coverage). */
#include <stdlib.h>
#include <string.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include "SDL_ttf.h"

/* FreeType's 26.6 numbers count 64ths of a pixel. Masking before dividing rounds down below zero
   as well: -70 becomes -128, so -2, where plain division would give -1. */
#define FT_FLOOR(x) (((x) & -64) / 64)
/* 70 becomes 133, masked to 128, so 2; an exact 64 stays 1. */
#define FT_CEIL(x) ((((x) + 63) & -64) / 64)

struct _TTF_Font {
    FT_Face face;
    int ascent;
    int style;
    int outline;
    /* Pixels that bold adds to the right of a glyph. */
    int overhang;
};

/* One glyph as rendered: its metrics and its coverage (one byte a pixel). */
typedef struct {
    int minx, maxx, miny, maxy, advance;
    int width, rows, pitch;
    unsigned char *pixels;
} Glyph;

static FT_Library library = NULL;
/* Counts the TTF_Init calls not yet matched by TTF_Quit; library is valid while it is above 0. */
static int initialised = 0;

int TTF_Init(void) {
    if (initialised == 0 && FT_Init_FreeType(&library) != 0) {
        SDL_SetError("Couldn't init FreeType engine");
        return -1;
    }
    ++initialised;
    return 0;
}

int TTF_WasInit(void) { return initialised; }

void TTF_Quit(void) {
    /* Only the last quit shuts FreeType down, and that frees every face still open, so fonts must
       be closed before it. Surplus calls do nothing. */
    if (initialised > 0 && --initialised == 0) {
        FT_Done_FreeType(library);
        library = NULL;
    }
}

TTF_Font *TTF_OpenFont(const char *file, int ptsize) {
    if (!initialised) {
        SDL_SetError("Library not initialized");
        return NULL;
    }
    TTF_Font *font = (TTF_Font *)calloc(1, sizeof *font);
    if (font == NULL) {
        SDL_OutOfMemory();
        return NULL;
    }
    if (FT_New_Face(library, file, 0, &font->face) != 0) {
        SDL_SetError("Couldn't open %s", file);
        /* No face was opened, so only the struct is freed; later failures go through
           TTF_CloseFont, which releases both. */
        free(font);
        return NULL;
    }
    FT_Face face = font->face;
    /* Takes the first character map, in the font's own order, that is Unicode or Windows symbol.
       If none fits, FreeType's own choice stays. */
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if ((map->platform_id == 3 && (map->encoding_id == 1 || map->encoding_id == 0)) ||
            (map->platform_id == 2 && map->encoding_id == 1) || map->platform_id == 0) {
            FT_Set_Charmap(face, map);
            break;
        }
    }
    /* Size is in 64ths of a point, and a resolution of 0 means 72 dpi, so a point is a pixel: 20
       becomes 1280, 20 pixels to the em. Fonts with only fixed bitmaps are refused. */
    if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, ptsize * 64, 0, 0) != 0) {
        SDL_SetError("Couldn't set font size");
        TTF_CloseFont(font);
        return NULL;
    }
    font->ascent = FT_CEIL(FT_MulFix(face->ascender, face->size->metrics.y_scale));
    /* A tenth of the em: 2 pixels at size 20, and 0 below 10, where bold changes nothing. */
    font->overhang = face->size->metrics.y_ppem / 10;
    return font;
}

void TTF_CloseFont(TTF_Font *font) {
    if (font == NULL) return;
    if (font->face != NULL) FT_Done_Face(font->face);
    free(font);
}

void TTF_SetFontStyle(TTF_Font *font, int style) { font->style = style; }
int TTF_GetFontStyle(const TTF_Font *font) { return font->style; }
void TTF_SetFontOutline(TTF_Font *font, int outline) { font->outline = outline; }
int TTF_GetFontOutline(const TTF_Font *font) { return font->outline; }
int TTF_FontAscent(const TTF_Font *font) { return font->ascent; }
int TTF_FontHeight(const TTF_Font *font) {
    /* The descender is negative, so subtracting adds it: an ascent of 19 and a descender of -4.3,
       rounded up to -4, give 19 + 4 + 1 = 24. */
    return font->ascent - FT_CEIL(FT_MulFix(font->face->descender, font->face->size->metrics.y_scale)) + 1;
}

static int bold(const TTF_Font *font) { return (font->style & TTF_STYLE_BOLD) != 0; }

/* Leaves the glyph loaded in the face's slot, where render picks it up. A character the font lacks
   has index 0, the font's own "missing" glyph, and is no error. The outline is not counted in the
   box. */
static int loadMetrics(TTF_Font *font, Uint16 ch, Glyph *glyph) {
    if (FT_Load_Glyph(font->face, FT_Get_Char_Index(font->face, ch), FT_LOAD_DEFAULT) != 0) {
        SDL_SetError("Couldn't load glyph %u", ch);
        return -1;
    }
    const FT_Glyph_Metrics *metrics = &font->face->glyph->metrics;
    glyph->minx = FT_FLOOR(metrics->horiBearingX);
    glyph->maxx = glyph->minx + FT_CEIL(metrics->width);
    glyph->maxy = FT_FLOOR(metrics->horiBearingY);
    glyph->miny = glyph->maxy - FT_CEIL(metrics->height);
    glyph->advance = FT_CEIL(metrics->horiAdvance);
    if (bold(font)) glyph->maxx += font->overhang;
    return 0;
}

/* The glyph's coverage, 0 to 255 (mono: 0 or 1), outlined when the font says so. */
static int render(TTF_Font *font, Uint16 ch, int mono, Glyph *glyph) {
    if (loadMetrics(font, ch, glyph) != 0) return -1;
    const FT_Render_Mode mode = mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
    FT_Glyph stroked = NULL;
    const FT_Bitmap *src;
    /* A glyph that is already a bitmap has no contour to stroke and is drawn plain. */
    if (font->outline > 0 && font->face->glyph->format != FT_GLYPH_FORMAT_BITMAP) {
        FT_Stroker stroker;
        if (FT_Stroker_New(library, &stroker) != 0 || FT_Get_Glyph(font->face->glyph, &stroked) != 0) {
            SDL_SetError("Couldn't stroke glyph %u", ch);
            return -1;
        }
        /* The radius is in 64ths as well: an outline of 2 is 128, two pixels to each side of the
           contour. */
        FT_Stroker_Set(stroker, font->outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        /* The last argument frees the glyph being replaced, here and in FT_Glyph_To_Bitmap, so
           stroked is the one copy left to release. */
        FT_Glyph_Stroke(&stroked, stroker, 1);
        FT_Stroker_Done(stroker);
        FT_Glyph_To_Bitmap(&stroked, mode, 0, 1);
        src = &((FT_BitmapGlyph)stroked)->bitmap;
    } else {
        if (FT_Render_Glyph(font->face->glyph, mode) != 0) {
            SDL_SetError("Couldn't render glyph %u", ch);
            return -1;
        }
        src = &font->face->glyph->bitmap;
    }
    const int bump = bold(font) ? font->overhang : 0;
    glyph->width = (int)src->width + bump;
    glyph->rows = (int)src->rows;
    /* A mono row packs 8 pixels to a byte, and here each pixel gets its own: 2 bytes make 16, plus
       the room bold needs. */
    glyph->pitch = (src->pitch < 0 ? -src->pitch : src->pitch) * (mono ? 8 : 1) + bump;
    if (glyph->pitch < glyph->width) glyph->pitch = glyph->width;
    glyph->pixels = (unsigned char *)calloc((size_t)glyph->pitch * (glyph->rows > 0 ? glyph->rows : 1), 1);
    if (glyph->pixels == NULL) {
        if (stroked != NULL) FT_Done_Glyph(stroked);
        SDL_OutOfMemory();
        return -1;
    }
    for (int y = 0; y < glyph->rows; ++y) {
        /* In mono the leftmost pixel is the highest bit: pixel 10 is bit 7 - 2 = 5 of byte 1. */
        const unsigned char *from = src->buffer + y * src->pitch;
        unsigned char *to = glyph->pixels + y * glyph->pitch;
        for (unsigned x = 0; x < src->width; ++x)
            to[x] = mono ? (from[x >> 3] >> (7 - (x & 7))) & 1 : from[x];
        /* Each pass adds the left neighbour's coverage: bold is the glyph smeared right, a pixel a pass. */
        for (int pass = 1; pass <= bump; ++pass)
            for (int x = glyph->width - 1; x > 0; --x) {
                /* Going from right to left, to[x - 1] still holds the previous pass's value. A row
                   of 0, 200, 100, 0 becomes 0, 200, 255, 100, the sum of 300 being capped. */
                const int sum = to[x] + to[x - 1];
                to[x] = (unsigned char)(mono ? (sum > 0) : (sum > 255 ? 255 : sum));
            }
    }
    /* Only now, as src pointed into it during the copy. */
    if (stroked != NULL) FT_Done_Glyph(stroked);
    return 0;
}

/* With an overhang of 2, maxx grows by 4 in all, 2 of them from loadMetrics, and the advance by 2. */
int TTF_GlyphMetrics(TTF_Font *font, Uint16 ch, int *minx, int *maxx, int *miny, int *maxy, int *advance) {
    Glyph glyph;
    if (loadMetrics(font, ch, &glyph) != 0) return -1;
    /* SDL_ttf 2.0 widens a bold glyph's box once more here, and its advance by the same. */
    const int widened = bold(font) ? font->overhang : 0;
    if (minx) *minx = glyph.minx;
    if (maxx) *maxx = glyph.maxx + widened;
    if (miny) *miny = glyph.miny;
    if (maxy) *maxy = glyph.maxy;
    if (advance) *advance = glyph.advance + widened;
    return 0;
}

/* An 8-bit surface of the coverage with the given palette of `colours` entries. */
static SDL_Surface *paletted(const Glyph *glyph, const SDL_Color *palette, int colours) {
    SDL_Surface *surface = SDL_CreateRGBSurface(SDL_SWSURFACE, glyph->width, glyph->rows, 8, 0, 0, 0, 0);
    if (surface == NULL) return NULL;
    /* A coverage byte is used directly as an index, so the palette needs an entry for each value
       render can give: 2 for mono, 256 otherwise. */
    SDL_SetColors(surface, (SDL_Color *)palette, 0, colours);
    for (int y = 0; y < glyph->rows; ++y)
        memcpy((Uint8 *)surface->pixels + y * surface->pitch, glyph->pixels + y * glyph->pitch, (size_t)glyph->width);
    return surface;
}

SDL_Surface *TTF_RenderGlyph_Solid(TTF_Font *font, Uint16 ch, SDL_Color fg) {
    Glyph glyph;
    if (render(font, ch, 1, &glyph) != 0) return NULL;
    SDL_Color palette[2];
    /* Entry 0 is the background. The complement can never equal the text colour, as 255 is odd. */
    palette[0].r = 255 - fg.r;
    palette[0].g = 255 - fg.g;
    palette[0].b = 255 - fg.b;
    palette[0].unused = 0;
    palette[1] = fg;
    SDL_Surface *surface = paletted(&glyph, palette, 2);
    free(glyph.pixels);
    /* Index 0 is skipped when blitting, so only the glyph itself shows. */
    if (surface != NULL) SDL_SetColorKey(surface, SDL_SRCCOLORKEY, 0);
    return surface;
}

SDL_Surface *TTF_RenderGlyph_Shaded(TTF_Font *font, Uint16 ch, SDL_Color fg, SDL_Color bg) {
    Glyph glyph;
    if (render(font, ch, 0, &glyph) != 0) return NULL;
    SDL_Color palette[256];
    /* Signed, since the text may be darker than the background: from 200 to 50, entry 128 is 200 -
       75 = 125. Entry 0 is exactly bg and entry 255 exactly fg. */
    const int dr = fg.r - bg.r, dg = fg.g - bg.g, db = fg.b - bg.b;
    for (int i = 0; i < 256; ++i) {
        palette[i].r = (Uint8)(bg.r + (i * dr) / 255);
        palette[i].g = (Uint8)(bg.g + (i * dg) / 255);
        palette[i].b = (Uint8)(bg.b + (i * db) / 255);
        palette[i].unused = 0;
    }
    SDL_Surface *surface = paletted(&glyph, palette, 256);
    free(glyph.pixels);
    return surface;
}

SDL_Surface *TTF_RenderGlyph_Blended(TTF_Font *font, Uint16 ch, SDL_Color fg) {
    Glyph glyph;
    if (render(font, ch, 0, &glyph) != 0) return NULL;
    SDL_Surface *surface = SDL_CreateRGBSurface(SDL_SWSURFACE, glyph.width, glyph.rows, 32, 0x00FF0000, 0x0000FF00,
                                                0x000000FF, 0xFF000000);
    if (surface != NULL) {
        const Uint32 pixel = ((Uint32)fg.r << 16) | ((Uint32)fg.g << 8) | fg.b;
        for (int y = 0; y < glyph.rows; ++y) {
            Uint32 *to = (Uint32 *)((Uint8 *)surface->pixels + y * surface->pitch);
            const unsigned char *from = glyph.pixels + y * glyph.pitch;
            /* Every pixel has the full text colour and only alpha follows the coverage: 255, 128,
               0 at coverage 64 is 0x40FF8000. */
            for (int x = 0; x < glyph.width; ++x) to[x] = pixel | ((Uint32)from[x] << 24);
        }
    }
    free(glyph.pixels);
    return surface;
}
