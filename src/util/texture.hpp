// OpenGL textures made from image files or SDL surfaces, stored on power-of-two canvases.
#pragma once

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "util/hardtexels.hpp"

namespace util {

// Names one OpenGL texture; copies share it and nobody owns it (only the glyph cache deletes its own).
struct Texture {
    std::uint32_t id = 0;
    // Texture coordinates of the image area: row 0 of the image (its top) sits at t = top.
    double left = 0;
    double top = 0;
    double right = 1;
    double bottom = 1;
    int width = 0;      // image size in pixels
    int height = 0;
    int texWidth = 0;   // stored size, powers of two
    int texHeight = 0;
    // Which texels are fully opaque or fully transparent; only for textures sampled nearest (made
    // from a surface), where each pixel takes one texel. Null otherwise.
    std::shared_ptr<const HardTexels> hardTexels;

    Texture() = default;
    // Uploads width x height pixels (rows top first, no padding) and leaves the texture bound.
    // Both sides must be powers of two.
    Texture(int width, int height, GLenum format, GLenum type, const void* pixels);

    // True when the texture is sampled nearest and every texel that texture coordinates from
    // (s0, t0) to (s1, t1) reach, also through rounding at their edges, is fully opaque or fully
    // transparent: a quad drawn with them, in an opaque colour, needs no blending.
    bool hardWithin(double s0, double t0, double s1, double t1) const;
};

// Filters given to every texture made from now on; GL_NEAREST from program start.
extern GLint magFilter;
extern GLint minFilter;

// 1 for 0 and 1, otherwise the smallest power of two not below n.
unsigned nextPowerOfTwo(unsigned n);

// Loads an image file (UTF-8 path); a failure carries SDL_image's error text.
Texture loadTexture(const std::string& path);

// Copies surface into the top-left corner of a transparent power-of-two RGBA canvas, colours and
// alpha unchanged, and uploads it. With freeSource the surface is freed, also when this fails.
Texture fromSurface(SDL_Surface* surface, bool freeSource);

}  // namespace util
