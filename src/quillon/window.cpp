// The window's mode, size and magnification, and opening it in them.
#include "quillon/window.hpp"

#include <algorithm>
#include <iostream>
#include <string>

#include "quillon/language.hpp"
#include "quillon/startupchecks.hpp"
#include "quillon/windowname.hpp"
#include "util/exception.hpp"

namespace quillon {

int screenWidth = logicalWidth;
int screenHeight = logicalHeight;
int windowScale = 1;

namespace {

// The real GPU may lack a 32-bit depth buffer; the depth test is never used, so less will do.
constexpr std::initializer_list<int> depthSizesToTry = {32, 24, 16};

WindowMode mode = WindowMode::single;
// The window mode fullscreen returns to.
WindowMode windowed = WindowMode::single;

// The desktop's resolution, as SDL reports it before the first video mode is set (after it, SDL
// reports the window's size instead). Zero when unknown.
int desktopWidth = 0;
int desktopHeight = 0;

void readDesktopSize() {
    if (desktopWidth > 0 || SDL_GetVideoSurface() != nullptr) return;
    if (const SDL_VideoInfo* const info = SDL_GetVideoInfo()) {
        desktopWidth = info->current_w;
        desktopHeight = info->current_h;
    }
}

int scaleOf(const WindowMode windowMode) { return windowMode == WindowMode::doubled ? 2 : 1; }

SDL_Surface* openWindowed(const WindowMode windowMode) {
    windowScale = scaleOf(windowMode);
    screenWidth = logicalWidth * windowScale;
    screenHeight = logicalHeight * windowScale;
    return openVideoMode(screenWidth, screenHeight, depthSizesToTry);
}

// Fullscreen at the desktop's resolution; where the display can't show it, one line saying why and
// false (SDL may have closed the window on the way).
bool openFullscreen() {
    const int scale = std::min(desktopWidth / logicalWidth, desktopHeight / logicalHeight);
    std::string why;
    if (scale < 1) {
        // TRANSLATORS: why the window can't go fullscreen; the desktop's width and height.
        why = desktopWidth <= 0 ? translateUtf8("デスクトップの大きさがわかりません")
                                : translateUtf8("デスクトップ（%s x %s）が 640 x 480 より小さい",
                                                {std::to_string(desktopWidth), std::to_string(desktopHeight)});
    } else if (openVideoMode(desktopWidth, desktopHeight, depthSizesToTry, SDL_OPENGL | SDL_FULLSCREEN) == nullptr) {
        why = SDL_GetError();
    } else {
        windowScale = scale;
        screenWidth = desktopWidth;
        screenHeight = desktopHeight;
        return true;
    }
    // TRANSLATORS: the reason follows "%s".
    std::cerr << translateUtf8("フルスクリーンにできません（%s）。ウィンドウのままです", {why}) << std::endl;
    return false;
}

}  // namespace

WindowMode windowMode() { return mode; }

PictureArea pictureArea() {
    if (mode != WindowMode::fullscreen) return {0, 0, screenWidth, screenHeight};
    const int width = logicalWidth * windowScale;
    const int height = logicalHeight * windowScale;
    return {(screenWidth - width) / 2, (screenHeight - height) / 2, width, height};
}

SDL_Surface* openVideoMode(const int width, const int height, const std::initializer_list<int> depthSizes,
                           const Uint32 flags) {
    for (const int depth : depthSizes) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
        if (SDL_Surface* const surface = SDL_SetVideoMode(width, height, 32, flags)) {
            nameOpenedWindow();
            return surface;
        }
    }
    return nullptr;
}

void openWindow() {
    readDesktopSize();
    if (mode == WindowMode::fullscreen) {
        if (openFullscreen()) return;
        mode = windowed;
    }
    UTIL_ENFORCE_MSG(openWindowed(mode) != nullptr, videoFailure());
}

void setWindowMode(const WindowMode next) {
    if (next != WindowMode::fullscreen) windowed = next;
    if (SDL_GetVideoSurface() == nullptr) {
        mode = next;
        return;
    }
    if (next == mode) return;
    if (next == WindowMode::fullscreen) {
        if (openFullscreen()) {
            mode = next;
            return;
        }
        // Refused: the window opened again as it was, in case SDL closed it.
    } else {
        mode = next;
    }
    UTIL_ENFORCE_MSG(openWindowed(mode) != nullptr, videoFailure());
}

void toggleWindowScale() {
    if (mode == WindowMode::fullscreen) {
        setWindowMode(windowed);
    } else {
        setWindowMode(mode == WindowMode::single ? WindowMode::doubled : WindowMode::single);
    }
}

void toggleFullscreen() { setWindowMode(mode == WindowMode::fullscreen ? windowed : WindowMode::fullscreen); }

}  // namespace quillon
