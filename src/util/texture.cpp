// Image loading and the power-of-two upload of SDL surfaces.
#include "util/texture.hpp"

#include <SDL/SDL_image.h>

#include <cmath>
#include <cstddef>
#include <memory>

#include "util/exception.hpp"
#include "util/surface.hpp"

namespace util {

GLint magFilter = GL_NEAREST;
GLint minFilter = GL_NEAREST;

namespace {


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

bool Texture::hardWithin(double s0, double t0, double s1, double t1) const {
    if (!hardTexels) return false;
    // The renderer's rounding takes a sample a little beyond the coordinates (far less than a
    // thousandth of a texel), which reaches the next texel where they lie on a texel's edge.
    constexpr double beyond = 1e-3;
    const auto texel = [](double coordinate, int size, double shift) {
        return static_cast<int>(std::floor(coordinate * size + shift));
    };
    return hardTexels->within(texel(s0, texWidth, -beyond), texel(t0, texHeight, -beyond),
                              texel(s1, texWidth, beyond), texel(t1, texHeight, beyond));
}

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
    if (magFilter == GL_NEAREST && minFilter == GL_NEAREST)
        texture.hardTexels = std::make_shared<const HardTexels>(static_cast<const Uint8*>(canvas->pixels),
                                                                canvas->pitch, texWidth, texHeight);
    if (SDL_MUSTLOCK(canvas.get())) SDL_UnlockSurface(canvas.get());
    texture.width = surface->w;
    texture.height = surface->h;
    texture.right = static_cast<double>(texture.width) / texWidth;
    texture.bottom = static_cast<double>(texture.height) / texHeight;
    return texture;
}

}  // namespace util
