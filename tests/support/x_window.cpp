// Xlib client for screenshots (XGetImage) and the close request (a WM_PROTOCOLS client message).
#include "support/x_window.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

#include "support/busy_display.hpp"

namespace testsupport {

namespace {

// Lets unique_ptr close the connection on every return path. unique_ptr skips the deleter for a
// null pointer, so a failed open needs no special case.
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

// A vanished window must fail the request, not end the test program (Xlib's default handler exits).
int ignoreError(Display*, XErrorEvent*) { return 0; }

DisplayHandle openDisplay() {
    // The handler belongs to the whole process, not to one connection, and it stays installed
    // after the handle has closed.
    XSetErrorHandler(ignoreError);
    Display* display = nullptr;
    // Each attempt stores its result in display, so the last one decides: null after the retries
    // gave up, which callers must test before using the handle.
    retryOnBusyDisplay([&display] { return (display = XOpenDisplay(nullptr)) != nullptr; });
    return DisplayHandle(display);
}

// Position of the lowest set bit and the width of a colour mask, e.g. 0xff0000 -> 16.
int maskShift(unsigned long mask) {
    int shift = 0;
    // The test for zero comes first because an empty mask has no set bit to stop at; it gives 0.
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

RgbaImage captureWindow(const unsigned long window) {
    RgbaImage image;
    const DisplayHandle display = openDisplay();
    if (!display) return image;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display.get(), window, &attributes)) return image;
    // The server refuses this for a window that is unmapped or reaches off the screen. As
    // ignoreError returns, the refusal shows up here as a null image.
    XImage* const x = XGetImage(display.get(), window, 0, 0, static_cast<unsigned>(attributes.width),
                                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (x == nullptr) return image;
    // The masks depend on the window's visual, so the shifts are worked out from them once per
    // picture. With masks 0xff0000, 0xff00 and 0xff they are 16, 8 and 0, and pixel 0x123456
    // splits into 0x12, 0x34 and 0x56.
    const int redShift = maskShift(x->red_mask);
    const int greenShift = maskShift(x->green_mask);
    const int blueShift = maskShift(x->blue_mask);
    image.width = x->width;
    image.height = x->height;
    image.pixels.reserve(static_cast<std::size_t>(x->width) * x->height);
    for (int y = 0; y < x->height; ++y) {
        for (int col = 0; col < x->width; ++col) {
            const unsigned long p = XGetPixel(x, col, y);
            image.pixels.push_back({static_cast<std::uint8_t>((p & x->red_mask) >> redShift),
                                    static_cast<std::uint8_t>((p & x->green_mask) >> greenShift),
                                    static_cast<std::uint8_t>((p & x->blue_mask) >> blueShift), 255});
        }
    }
    // The image is client memory that the display handle does not own, so it has to be freed
    // separately.
    XDestroyImage(x);
    return image;
}

bool sendKey(const unsigned long window, const char* const keysym, const bool down) {
    const DisplayHandle display = openDisplay();
    if (!display) return false;
    const KeySym symbol = XStringToKeysym(keysym);
    // A name Xlib doesn't know and a keysym missing from the keyboard map both end as keycode 0,
    // which no real key has.
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display.get(), symbol);
    if (code == 0) return false;
    XEvent event{};
    event.xkey.type = down ? KeyPress : KeyRelease;
    event.xkey.display = display.get();
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display.get());
    event.xkey.subwindow = None;
    event.xkey.time = CurrentTime;
    event.xkey.x = event.xkey.y = event.xkey.x_root = event.xkey.y_root = 1;
    // No modifiers are held, so "S" arrives as the same unshifted key as "s".
    event.xkey.state = 0;
    event.xkey.keycode = code;
    event.xkey.same_screen = True;
    const long mask = down ? KeyPressMask : KeyReleaseMask;
    // With propagation on, the event goes to the clients that selected this mask on the window, or
    // else up to the nearest ancestor where one did.
    const Status sent = XSendEvent(display.get(), window, True, mask, &event);
    // XSendEvent only queues the request; XSync waits until the server has handled it. The status
    // says whether Xlib could encode the event, not whether anyone received it.
    XSync(display.get(), False);
    return sent != 0;
}

bool requestClose(const unsigned long window) {
    const DisplayHandle display = openDisplay();
    if (!display) return false;
    const Atom protocols = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display.get(), "WM_DELETE_WINDOW", False);
    Atom* offered = nullptr;
    int count = 0;
    bool takesIt = false;
    // A window without the WM_PROTOCOLS property gives zero here, so takesIt stays false and there
    // is no list to free.
    if (XGetWMProtocols(display.get(), window, &offered, &count)) {
        for (int i = 0; i < count; ++i) takesIt = takesIt || offered[i] == deleteWindow;
        XFree(offered);
    }
    if (!takesIt) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    // Format 32 makes Xlib read the data as longs: the protocol's atom first, then the timestamp.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    // With an empty mask and no propagation the event goes to the client that created the window,
    // whatever events it selected.
    const Status sent = XSendEvent(display.get(), window, False, NoEventMask, &event);
    XSync(display.get(), False);
    return sent != 0;
}

}  // namespace testsupport
