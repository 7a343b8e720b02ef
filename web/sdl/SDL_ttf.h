/* SDL_ttf's calls as the program makes them, for the browser build (ttf.c draws them with FreeType). */
#ifndef _SDL_TTF_H
#define _SDL_TTF_H

#include "SDL.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Callers hold only a pointer; the fields are known to ttf.c alone. */
typedef struct _TTF_Font TTF_Font;

#define TTF_STYLE_NORMAL 0x00
/* Styles are separate bits to be joined with |: bold italic is 0x03. */
#define TTF_STYLE_BOLD 0x01
#define TTF_STYLE_ITALIC 0x02
#define TTF_STYLE_UNDERLINE 0x04
#define TTF_STYLE_STRIKETHROUGH 0x08

int TTF_Init(void);
int TTF_WasInit(void);
/* One call for each TTF_Init that succeeded; close the fonts before the last. */
void TTF_Quit(void);
TTF_Font *TTF_OpenFont(const char *file, int ptsize);
void TTF_CloseFont(TTF_Font *font);
void TTF_SetFontStyle(TTF_Font *font, int style);
int TTF_GetFontStyle(const TTF_Font *font);
void TTF_SetFontOutline(TTF_Font *font, int outline);
int TTF_GetFontOutline(const TTF_Font *font);
int TTF_FontAscent(const TTF_Font *font);
int TTF_FontHeight(const TTF_Font *font);
/* Any of the result pointers may be NULL. */
int TTF_GlyphMetrics(TTF_Font *font, Uint16 ch, int *minx, int *maxx, int *miny, int *maxy, int *advance);
/* Each render call returns a new surface the caller frees with SDL_FreeSurface, or NULL on
   failure. */
SDL_Surface *TTF_RenderGlyph_Solid(TTF_Font *font, Uint16 ch, SDL_Color fg);
SDL_Surface *TTF_RenderGlyph_Shaded(TTF_Font *font, Uint16 ch, SDL_Color fg, SDL_Color bg);
SDL_Surface *TTF_RenderGlyph_Blended(TTF_Font *font, Uint16 ch, SDL_Color fg);

#define TTF_SetError SDL_SetError
#define TTF_GetError SDL_GetError

#ifdef __cplusplus
}
#endif

#endif
