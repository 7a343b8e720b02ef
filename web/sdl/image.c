/* SDL_image's loading on stb_image for the browser build: a picture becomes a surface of the
   layout SDL_image gives a PNG of its kind (bytes R, G, B and A when it has transparency, R, G, B
   when it has none). */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WARNINGS
#include "stb_image.h"

#include "SDL_image.h"

int IMG_Init(int flags) { return flags & IMG_INIT_PNG; }
void IMG_Quit(void) {}

SDL_Surface *IMG_Load(const char *file) {
    int width = 0, height = 0, channels = 0;
    if (!stbi_info(file, &width, &height, &channels)) {
        SDL_SetError("Couldn't open %s: %s", file, stbi_failure_reason());
        return NULL;
    }
    const int alpha = channels == 2 || channels == 4;
    const int wanted = alpha ? 4 : 3;
    unsigned char *pixels = stbi_load(file, &width, &height, &channels, wanted);
    if (pixels == NULL) {
        SDL_SetError("Couldn't read %s: %s", file, stbi_failure_reason());
        return NULL;
    }
    SDL_Surface *surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, wanted * 8, 0x000000FF, 0x0000FF00,
                                                0x00FF0000, alpha ? 0xFF000000 : 0);
    if (surface != NULL) {
        for (int y = 0; y < height; ++y)
            SDL_memcpy((Uint8 *)surface->pixels + y * surface->pitch, pixels + (size_t)y * width * wanted,
                       (size_t)width * wanted);
    }
    stbi_image_free(pixels);
    return surface;
}
