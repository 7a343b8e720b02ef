// Image loading and the power-of-two upload of SDL surfaces.
#include "util/texture.hpp"

#include <SDL/SDL_image.h>

#include <cstddef>
#include <memory>

#include "util/exception.hpp"

namespace util {

GLint magFilter = GL_NEAREST;
GLint minFilter = GL_NEAREST;

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

}  // namespace

Texture::Texture(int width, int height, GLenum format, GLenum type, const void* pixels) {
    UTIL_ENFORCE(isPowerOfTwo(width));
    UTIL_ENFORCE(isPowerOfTwo(height));
    GLuint name = 0;
    glGenTextures(1, &name);
    id = name;
    this->width = texWidth = width;
    this->height = texHeight = height;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, format, type, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
}

unsigned nextPowerOfTwo(unsigned n) {
    unsigned p = 1;
    while (p < n) p <<= 1;
    return p;
}

Texture loadTexture(const std::string& path) {
    SDL_Surface* const surface = IMG_Load(path.c_str());
    UTIL_ENFORCE_MSG(surface != nullptr, namingFile(SDL_GetError(), path));
    return fromSurface(surface, true);
}

namespace {
// True when the alpha byte of every RGBA pixel of the w x h area is 255.
bool opaqueArea(const Uint8* pixels, int pitch, int w, int h) {
    for (int y = 0; y < h; ++y) {
        const Uint8* const row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}
}  // namespace

Texture fromSurface(SDL_Surface* surface, bool freeSource) {
    UTIL_ENFORCE_MSG(surface != nullptr, "surface is null");
    const SurfacePtr owned(freeSource ? surface : nullptr);

    const int texWidth = static_cast<int>(nextPowerOfTwo(static_cast<unsigned>(surface->w)));
    const int texHeight = static_cast<int>(nextPowerOfTwo(static_cast<unsigned>(surface->h)));
    // Bytes R, G, B, A in memory, as GL_RGBA / GL_UNSIGNED_BYTE reads them; SDL zero-fills it.
    const SurfacePtr canvas(SDL_CreateRGBSurface(SDL_SWSURFACE, texWidth, texHeight, 32, 0x000000FF,
                                                 0x0000FF00, 0x00FF0000, 0xFF000000));
    UTIL_ENFORCE(canvas != nullptr);

    // Without SDL_SRCALPHA the blit copies the source alpha instead of blending onto the black
    // canvas, so transparent pixels stay transparent. A surface the caller keeps gets its flag back.
    const Uint32 alphaFlags = surface->flags & (SDL_SRCALPHA | SDL_RLEACCELOK);
    const Uint8 alpha = surface->format->alpha;
    if (alphaFlags & SDL_SRCALPHA) UTIL_ENFORCE(SDL_SetAlpha(surface, 0, 255) != -1);
    SDL_Rect area{0, 0, static_cast<Uint16>(surface->w), static_cast<Uint16>(surface->h)};
    const int blitted = SDL_BlitSurface(surface, &area, canvas.get(), nullptr);
    if ((alphaFlags & SDL_SRCALPHA) && !freeSource) SDL_SetAlpha(surface, alphaFlags, alpha);
    UTIL_ENFORCE(blitted != -1);

    if (SDL_MUSTLOCK(canvas.get())) SDL_LockSurface(canvas.get());
    Texture texture(texWidth, texHeight, GL_RGBA, GL_UNSIGNED_BYTE, canvas->pixels);
    texture.opaque = magFilter == GL_NEAREST && minFilter == GL_NEAREST &&
                     opaqueArea(static_cast<const Uint8*>(canvas->pixels), canvas->pitch, surface->w, surface->h);
    if (SDL_MUSTLOCK(canvas.get())) SDL_UnlockSurface(canvas.get());
    texture.width = surface->w;
    texture.height = surface->h;
    texture.right = static_cast<double>(texture.width) / texWidth;
    texture.bottom = static_cast<double>(texture.height) / texHeight;
    return texture;
}

}  // namespace util
