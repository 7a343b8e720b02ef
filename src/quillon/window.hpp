// The window: its size in pixels, the magnification F5 toggles, and the video mode behind them.
#pragma once

#include <SDL/SDL.h>

#include <initializer_list>

namespace quillon {

// Window size in pixels (the draw step's viewport) and the magnification (1 or 2) of the 640 x 480
// picture in it.
extern int screenWidth;
extern int screenHeight;
extern int windowScale;

// The logical picture every window size shows.
inline constexpr int logicalWidth = 640;
inline constexpr int logicalHeight = 480;

// SDL_SetVideoMode(width, height, 32, SDL_OPENGL), trying the depth-buffer sizes in order until one
// is offered; the attribute keeps the one that worked. Null when none is.
SDL_Surface* openVideoMode(int width, int height, std::initializer_list<int> depthSizes);

// Opens the window at the present scale; throws, naming the cause, when no video mode is offered.
void openWindow();

// F5: the other magnification, the window re-opened at its size. SDL leaves the GL viewport alone;
// the draw step sets it from the new size.
void toggleWindowScale();

}  // namespace quillon
