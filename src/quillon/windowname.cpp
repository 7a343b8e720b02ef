// The window's names written for the window manager, the legacy one by hand.
#include "quillon/windowname.hpp"

#include <SDL/SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include <algorithm>

namespace quillon {

namespace {

std::string windowName;

#ifndef __EMSCRIPTEN__
bool ascii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](const char c) { return static_cast<unsigned char>(c) < 0x80; });
}
#endif

}  // namespace

void setWindowName(const std::string& utf8) {
    windowName = utf8;
    SDL_WM_SetCaption(utf8.c_str(), nullptr);
    nameOpenedWindow();
}

void nameOpenedWindow() {
#ifdef __EMSCRIPTEN__
    // The page has one name, its title, which the caption sets.
#else
    if (windowName.empty() || SDL_GetVideoSurface() == nullptr) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Another video driver than X11 (a test's dummy) has no such property.
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return;
    Display* const display = info.info.x11.display;
    info.info.x11.lock_func();
    const Atom type = ascii(windowName) ? XA_STRING : XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, info.info.x11.wmwindow, XA_WM_NAME, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(windowName.data()), static_cast<int>(windowName.size()));
    XFlush(display);
    info.info.x11.unlock_func();
#endif
}

}  // namespace quillon
