// An SDL surface owned: freed with SDL_FreeSurface when its owner goes.
#pragma once

#include <SDL/SDL.h>

#include <memory>

namespace util {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace util
