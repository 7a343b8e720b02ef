// The window's size and magnification, and opening it at them.
#include "quillon/window.hpp"

#include "quillon/startupchecks.hpp"
#include "util/exception.hpp"

namespace quillon {

int screenWidth = logicalWidth;
int screenHeight = logicalHeight;
int windowScale = 1;

namespace {

// The real GPU may lack a 32-bit depth buffer; the depth test is never used, so less will do.
constexpr std::initializer_list<int> depthSizesToTry = {32, 24, 16};

}  // namespace

SDL_Surface* openVideoMode(const int width, const int height, const std::initializer_list<int> depthSizes) {
    for (const int depth : depthSizes) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
        if (SDL_Surface* const surface = SDL_SetVideoMode(width, height, 32, SDL_OPENGL)) {
            return surface;
        }
    }
    return nullptr;
}

void openWindow() {
    screenWidth = logicalWidth * windowScale;
    screenHeight = logicalHeight * windowScale;
    UTIL_ENFORCE_MSG(openVideoMode(screenWidth, screenHeight, depthSizesToTry) != nullptr,
                     videoFailure("Enforcement failed"));
}

void toggleWindowScale() {
    windowScale = windowScale == 1 ? 2 : 1;
    openWindow();
}

}  // namespace quillon
