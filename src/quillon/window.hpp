// The window: its mode (1x, 2x, fullscreen), its size in pixels, where the 640 x 480 picture lies in
// it, and the video mode behind them.
#pragma once

#include <SDL/SDL.h>

#include <initializer_list>

namespace quillon {

// Window size in pixels (the whole screen in fullscreen) and the whole magnification of the
// 640 x 480 picture in it: 1 or 2 in a window, the largest that fits in fullscreen.
extern int screenWidth;
extern int screenHeight;
extern int windowScale;

// The logical picture every window size shows.
inline constexpr int logicalWidth = 640;
inline constexpr int logicalHeight = 480;

enum class WindowMode : int { single, doubled, fullscreen };

// The present mode; before the window opens, the mode it will open in.
WindowMode windowMode();
// Opens the window in mode (before the window is open, only chosen for openWindow). Fullscreen
// where the display can't show it, or where the picture doesn't fit even once: one warning line on
// stderr and the window stays as it was. Leaving fullscreen returns to the window size before it.
void setWindowMode(WindowMode mode);

// Where the picture lies, in window pixels from the window's top-left corner: the whole window in a
// window mode; in fullscreen, centred at windowScale with black borders around it.
struct PictureArea {
    int left = 0;
    int top = 0;
    int width = logicalWidth;
    int height = logicalHeight;
};
PictureArea pictureArea();

// SDL_SetVideoMode(width, height, 32, flags), trying the depth-buffer sizes in order until one is
// offered; the attribute keeps the one that worked. Null when none is.
SDL_Surface* openVideoMode(int width, int height, std::initializer_list<int> depthSizes,
                           Uint32 flags = SDL_OPENGL);

// Opens the window in the chosen mode (1x unless setWindowMode chose another); throws, naming the
// cause, when no video mode is offered. Reads the desktop's size first, while SDL still reports it.
void openWindow();

// F5: the other magnification, the window re-opened at its size; from fullscreen, back to the window
// before it. SDL leaves the GL viewport alone; the draw step sets it from pictureArea.
void toggleWindowScale();
// F11 and Alt+Enter: fullscreen, or back to the window before it.
void toggleFullscreen();

}  // namespace quillon
