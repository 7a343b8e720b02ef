/* SDL 1.2's video driver for the browser: the page's canvas with a WebGL context under the GL
   emulation, and the page's keyboard, mouse, focus and visibility as SDL's events. */
#include <string.h>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "SDL_video.h"
#include "SDL_mouse.h"
#include "SDL_sysvideo.h"
#include "SDL_pixels_c.h"
#include "SDL_events_c.h"

/* SDL's drivers take their device as the first argument, which this stands for in every signature
   below. */
#define _THIS SDL_VideoDevice *this

#define BROWSERVID_DRIVER_NAME "browser"
/* Emscripten finds the element by this CSS selector. The mouse and wheel listeners and the size
   queries in canvasPoint must name the same element, or positions would be scaled by another one's
   size. */
#define CANVAS "#canvas"

/* In the page's JavaScript layer (web/sdlbrowser.js). */
extern int sdl_browser_has_canvas(void);
/* Zero means failure: BROWSER_SetVideoMode then refuses the mode. */
extern int sdl_browser_open_gl(int width, int height);
extern void sdl_browser_set_title(const char *title);
extern void sdl_browser_frame_done(void);

struct SDL_PrivateVideoData {
    int gl_open;
};

/* The page's pointer stands for SDL's cursors, so that SDL never draws one into the screen, which
   has no pixels; the page hides the pointer over the picture, where the game draws its crosshair. */
struct WMcursor {
    int shown;
};

/* KeyboardEvent.code, the key's place on the keyboard, as SDL 1.2's key. */
static const struct {
    /* Compared whole by keyOf, so an entry must spell the browser's code exactly, capitals
       included. Letters, digits, keypad digits and function keys are worked out there and need no
       entry. */
    const char *code;
    SDLKey key;
} codes[] = {
    {"Backspace", SDLK_BACKSPACE}, {"Tab", SDLK_TAB}, {"Enter", SDLK_RETURN}, {"Pause", SDLK_PAUSE},
    {"Escape", SDLK_ESCAPE}, {"Space", SDLK_SPACE}, {"Quote", SDLK_QUOTE}, {"Comma", SDLK_COMMA},
    {"Minus", SDLK_MINUS}, {"Period", SDLK_PERIOD}, {"Slash", SDLK_SLASH}, {"Semicolon", SDLK_SEMICOLON},
    {"Equal", SDLK_EQUALS}, {"BracketLeft", SDLK_LEFTBRACKET}, {"Backslash", SDLK_BACKSLASH},
    {"BracketRight", SDLK_RIGHTBRACKET}, {"Backquote", SDLK_BACKQUOTE}, {"Delete", SDLK_DELETE},
    {"NumpadDecimal", SDLK_KP_PERIOD}, {"NumpadDivide", SDLK_KP_DIVIDE}, {"NumpadMultiply", SDLK_KP_MULTIPLY},
    {"NumpadSubtract", SDLK_KP_MINUS}, {"NumpadAdd", SDLK_KP_PLUS}, {"NumpadEnter", SDLK_KP_ENTER},
    {"NumpadEqual", SDLK_KP_EQUALS}, {"ArrowUp", SDLK_UP}, {"ArrowDown", SDLK_DOWN}, {"ArrowRight", SDLK_RIGHT},
    {"ArrowLeft", SDLK_LEFT}, {"Insert", SDLK_INSERT}, {"Home", SDLK_HOME}, {"End", SDLK_END},
    {"PageUp", SDLK_PAGEUP}, {"PageDown", SDLK_PAGEDOWN}, {"NumLock", SDLK_NUMLOCK}, {"CapsLock", SDLK_CAPSLOCK},
    {"ScrollLock", SDLK_SCROLLOCK}, {"ShiftRight", SDLK_RSHIFT}, {"ShiftLeft", SDLK_LSHIFT},
    {"ControlRight", SDLK_RCTRL}, {"ControlLeft", SDLK_LCTRL}, {"AltRight", SDLK_RALT}, {"AltLeft", SDLK_LALT},
    {"MetaRight", SDLK_RSUPER}, {"MetaLeft", SDLK_LSUPER}, {"ContextMenu", SDLK_MENU},
    {"PrintScreen", SDLK_PRINT}, {"IntlBackslash", SDLK_LESS},
};

/* Tries the families of codes that end in a letter or number first, then searches the table. The
   place of the key counts, not what it types: the key right of Tab is "KeyQ", so SDLK_q, on a
   French keyboard too, where it types an a. */
static SDLKey keyOf(const EmscriptenKeyboardEvent *e) {
    const char *code = e->code;
    /* "KeyC" gives SDLK_a + 2, which is SDLK_c. The check for the closing zero keeps out longer
       names that merely begin alike, and each && stops before reading past the end of a short one. */
    if (strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == 0)
        return (SDLKey)(SDLK_a + (code[3] - 'A'));
    if (strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9' && code[6] == 0)
        return (SDLKey)(SDLK_0 + (code[5] - '0'));
    /* Only the keypad's digits match here; "NumpadAdd" and its like fall through to the table. */
    if (strncmp(code, "Numpad", 6) == 0 && code[6] >= '0' && code[6] <= '9' && code[7] == 0)
        return (SDLKey)(SDLK_KP0 + (code[6] - '0'));
    if (code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
        /* "F5" gives 5 and "F12" gives 1 * 10 + 2 = 12. SDL 1.2 has keys up to F15, so "F16" fails
           the range below and ends as SDLK_UNKNOWN. */
        const int n = code[2] == 0 ? code[1] - '0' : (code[1] - '0') * 10 + (code[2] - '0');
        if (n >= 1 && n <= 15 && (code[2] == 0 || code[3] == 0)) return (SDLKey)(SDLK_F1 + n - 1);
    }
    for (size_t i = 0; i < sizeof codes / sizeof codes[0]; ++i)
        if (strcmp(code, codes[i].code) == 0) return codes[i].key;
    return SDLK_UNKNOWN;
}

/* The character a key types, for SDL's unicode field: the event's key when it is one character. */
static Uint16 unicodeOf(const EmscriptenKeyboardEvent *e) {
    /* The key's text is UTF-8; unsigned bytes keep the comparisons and masks below right for bytes
       of 0x80 and over. */
    const unsigned char *k = (const unsigned char *)e->key;
    /* Named keys such as "Shift" or "Enter" are longer than one character and give 0. */
    if (k[0] < 0x80) return k[0] != 0 && k[1] == 0 ? k[0] : 0;
    /* Two bytes carry 5 + 6 bits: é is C3 A9, so (3 << 6) | 0x29 = 0xE9. */
    if ((k[0] & 0xE0) == 0xC0 && k[2] == 0) return (Uint16)(((k[0] & 0x1F) << 6) | (k[1] & 0x3F));
    /* Three bytes carry 4 + 6 + 6 bits: € is E2 82 AC, which gives 0x20AC. */
    if ((k[0] & 0xF0) == 0xE0 && k[3] == 0)
        return (Uint16)(((k[0] & 0x0F) << 12) | ((k[1] & 0x3F) << 6) | (k[2] & 0x3F));
    /* A character of four UTF-8 bytes lies above 0xFFFF and has no room in SDL's 16-bit field. */
    return 0;
}

/* Serves both key down and key up; type tells them apart. The return value decides who owns the
   key: EM_TRUE keeps the browser from acting on it, EM_FALSE leaves it to the browser. */
static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent *e, void *data) {
    (void)data;
    const SDLKey key = keyOf(e);
    /* Keys SDL has no name for, such as media keys, keep their effect in the browser. */
    if (key == SDLK_UNKNOWN) return EM_FALSE;
    /* SDL repeats keys itself when asked to; the browser's repeats would be presses. */
    if (e->repeat) return EM_TRUE;
    SDL_keysym keysym;
    SDL_memset(&keysym, 0, sizeof keysym);
    keysym.sym = key;
    keysym.scancode = (Uint8)e->keyCode;
    /* SDL 1.2 gives characters with presses only, so a release carries 0. */
    keysym.unicode = type == EMSCRIPTEN_EVENT_KEYDOWN ? unicodeOf(e) : 0;
    SDL_PrivateKeyboard(type == EMSCRIPTEN_EVENT_KEYDOWN ? SDL_PRESSED : SDL_RELEASED, &keysym);
    /* The page's own keys (F5 reloads, F11 fullscreens, arrows scroll) stay the game's. */
    return EM_TRUE;
}

/* The pointer's place in the canvas's own pixels, however large the page shows it. */
static void canvasPoint(const EmscriptenMouseEvent *e, Sint16 *x, Sint16 *y) {
    double cssWidth = 0, cssHeight = 0;
    int width = 0, height = 0;
    emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
    emscripten_get_canvas_element_size(CANVAS, &width, &height);
    /* With a 640 pixel wide canvas shown 1280 wide, a pointer at 800 becomes 800 * 640 / 1280 =
       400. An element with no size on the page would divide by zero, so its offset is taken as it
       is. */
    double px = cssWidth > 0 ? e->targetX * width / cssWidth : e->targetX;
    double py = cssHeight > 0 ? e->targetY * height / cssHeight : e->targetY;
    /* The window's mouse releases come through here too and may lie outside the canvas. The clamp
       holds them to the picture: at the far right edge, 640 becomes 639, the last column. */
    if (px < 0) px = 0;
    if (py < 0) py = 0;
    if (px > width - 1) px = width - 1;
    if (py > height - 1) py = height - 1;
    *x = (Sint16)px;
    *y = (Sint16)py;
}

/* The DOM counts buttons from 0 and SDL from 1, which leaves 0 free to mean a button that is not
   passed on. */
static Uint8 buttonOf(unsigned short domButton) {
    switch (domButton) {
    case 0: return SDL_BUTTON_LEFT;
    case 1: return SDL_BUTTON_MIDDLE;
    case 2: return SDL_BUTTON_RIGHT;
    /* The side buttons of a mouse (back, forward) end here, and onMouse leaves them to the
       browser. */
    default: return 0;
    }
}

/* One handler for moves, presses and releases. The listeners differ, though: moves and presses
   come from the canvas, releases from the whole window, which is why a release has to be checked
   against SDL's own button state. */
static EM_BOOL onMouse(int type, const EmscriptenMouseEvent *e, void *data) {
    (void)data;
    Sint16 x, y;
    canvasPoint(e, &x, &y);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        /* The first 0 lets SDL keep the buttons it knows to be down, the second says that x and y
           are absolute places, not steps. */
        SDL_PrivateMouseMotion(0, 0, x, y);
        return EM_FALSE;
    }
    const Uint8 button = buttonOf(e->button);
    if (button == 0) return EM_FALSE;
    const Uint8 state = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? SDL_PRESSED : SDL_RELEASED;
    /* A release outside the picture still ends the press; a press outside it is the page's. */
    if (state == SDL_RELEASED && !(SDL_GetMouseState(NULL, NULL) & SDL_BUTTON(button))) return EM_FALSE;
    SDL_PrivateMouseButton(state, button, x, y);
    return EM_TRUE;
}

/* SDL 1.2 has no wheel event: a turn is a press and release of button 4 or 5. Each browser event
   makes one such click, however large its deltaY. */
static EM_BOOL onWheel(int type, const EmscriptenWheelEvent *e, void *data) {
    (void)type;
    (void)data;
    /* A purely sideways scroll has no SDL 1.2 counterpart and stays the browser's. */
    if (e->deltaY == 0) return EM_FALSE;
    Sint16 x, y;
    canvasPoint(&e->mouse, &x, &y);
    const Uint8 button = e->deltaY < 0 ? SDL_BUTTON_WHEELUP : SDL_BUTTON_WHEELDOWN;
    SDL_PrivateMouseButton(SDL_PRESSED, button, x, y);
    /* The release must follow at once, as no later event would end the press and SDL would hold
       the button as down. */
    SDL_PrivateMouseButton(SDL_RELEASED, button, x, y);
    return EM_TRUE;
}

/* Losing the input focus makes SDL release the keys it holds as down. Without it a key let go
   while another window has the focus would stay pressed, since its keyup never comes here. */
static EM_BOOL onFocus(int type, const EmscriptenFocusEvent *e, void *data) {
    (void)e;
    (void)data;
    SDL_PrivateAppActive(type == EMSCRIPTEN_EVENT_FOCUS, SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS);
    return EM_FALSE;
}

/* Hidden is SDL's "not active", kept apart from focus: a page can be visible without having the
   focus. */
static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent *e, void *data) {
    (void)type;
    (void)data;
    SDL_PrivateAppActive(!e->hidden, SDL_APPACTIVE);
    return EM_FALSE;
}

static void listen(void) {
    const char *window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    /* Keys are taken from the window because a canvas gets them only while it has the focus
       itself. */
    emscripten_set_keydown_callback(window, NULL, EM_TRUE, onKey);
    emscripten_set_keyup_callback(window, NULL, EM_TRUE, onKey);
    emscripten_set_mousemove_callback(CANVAS, NULL, EM_TRUE, onMouse);
    emscripten_set_mousedown_callback(CANVAS, NULL, EM_TRUE, onMouse);
    /* On the window, unlike the press, so that a drag which ends outside the canvas still ends for
       SDL. */
    emscripten_set_mouseup_callback(window, NULL, EM_TRUE, onMouse);
    emscripten_set_wheel_callback(CANVAS, NULL, EM_TRUE, onWheel);
    emscripten_set_blur_callback(window, NULL, EM_TRUE, onFocus);
    emscripten_set_focus_callback(window, NULL, EM_TRUE, onFocus);
    emscripten_set_visibilitychange_callback(NULL, EM_TRUE, onVisibility);
}

/* Runs before any video mode is set. It states the pixel format and desktop size SDL is to report
   and starts the listeners, so events can arrive from the next yield on. */
static int BROWSER_VideoInit(_THIS, SDL_PixelFormat *vformat) {
    vformat->BitsPerPixel = 32;
    vformat->BytesPerPixel = 4;
    /* The picture is never larger than its logical size in the canvas: the page scales it. */
    this->info.current_w = 640;
    this->info.current_h = 480;
    listen();
    return 0;
}

static SDL_Rect **BROWSER_ListModes(_THIS, SDL_PixelFormat *format, Uint32 flags) {
    (void)this;
    (void)format;
    (void)flags;
    /* SDL's value for "any size will do", in place of a list of modes. */
    return (SDL_Rect **)-1;
}

/* Opens the WebGL context at the asked size, then describes the screen surface to match. The asked
   depth is ignored: the surface is always 32 bits. A NULL return tells SDL the mode failed, with
   the reason in its error text. */
static SDL_Surface *BROWSER_SetVideoMode(_THIS, SDL_Surface *current, int width, int height, int bpp, Uint32 flags) {
    (void)bpp;
    /* There is no path that would bring a software surface's pixels to the canvas, so only GL
       modes are accepted. */
    if (!(flags & SDL_OPENGL)) {
        SDL_SetError("the browser shows OpenGL pictures only");
        return NULL;
    }
    if (!sdl_browser_open_gl(width, height)) {
        SDL_SetError("WebGL is missing");
        return NULL;
    }
    this->hidden->gl_open = 1;
    /* Red, green and blue masks without alpha: the screen is opaque. */
    if (!SDL_ReallocFormat(current, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0)) return NULL;
    /* Full screen is the one asked flag that is passed on; others, such as SDL_RESIZABLE, are
       dropped from what the program sees. */
    current->flags = SDL_OPENGL | (flags & SDL_FULLSCREEN);
    current->w = width;
    current->h = height;
    current->pitch = 0;
    /* The picture lives in WebGL, so there is no memory to point at, and nothing may write to this
       surface's pixels. */
    current->pixels = NULL;
    return current;
}

static int BROWSER_SetColors(_THIS, int firstcolor, int ncolors, SDL_Color *colors) {
    (void)this;
    (void)firstcolor;
    (void)ncolors;
    (void)colors;
    /* 1 is SDL's success; a 32-bit screen has no palette to change. */
    return 1;
}

static void BROWSER_VideoQuit(_THIS) { (void)this; }
/* Refusing makes SDL keep surfaces in ordinary memory, so the free, lock and unlock calls below
   have nothing to do. */
static int BROWSER_AllocHWSurface(_THIS, SDL_Surface *surface) { (void)this; (void)surface; return -1; }
static void BROWSER_FreeHWSurface(_THIS, SDL_Surface *surface) { (void)this; (void)surface; }
static int BROWSER_LockHWSurface(_THIS, SDL_Surface *surface) { (void)this; (void)surface; return 0; }
static void BROWSER_UnlockHWSurface(_THIS, SDL_Surface *surface) { (void)this; (void)surface; }
static void BROWSER_UpdateRects(_THIS, int numrects, SDL_Rect *rects) { (void)this; (void)numrects; (void)rects; }
static void BROWSER_InitOSKeymap(_THIS) { (void)this; }
/* The page's events arrive through the callbacks above whenever the program yields to it. */
static void BROWSER_PumpEvents(_THIS) { (void)this; }
static void BROWSER_SetCaption(_THIS, const char *title, const char *icon) {
    (void)this;
    (void)icon;
    if (title != NULL) sdl_browser_set_title(title);
}
/* The browser shows the frame when the program yields to it, which it does here once a frame
   whether or not the frame's pacing waits: a late frame too lets the page draw and take input. */
static void BROWSER_GL_SwapBuffers(_THIS) {
    (void)this;
    sdl_browser_frame_done();
    emscripten_sleep(0);
    /* Set after the sleep returns, so the time the browser spent in between does not count towards
       the new frame. SDL_Delay does the same after its own yield. */
    EM_ASM({ Module.frameStart = performance.now(); });
}
static int BROWSER_GL_MakeCurrent(_THIS) { (void)this; return 0; }
static void *BROWSER_GL_GetProcAddress(_THIS, const char *proc) {
    (void)this;
    return emscripten_webgl_get_proc_address(proc);
}
/* The answers are fixed and do not ask the context. Any other attribute, such as the stencil size,
   reads as 0 and still succeeds. */
static int BROWSER_GL_GetAttribute(_THIS, SDL_GLattr attrib, int *value) {
    (void)this;
    switch (attrib) {
    case SDL_GL_RED_SIZE: case SDL_GL_GREEN_SIZE: case SDL_GL_BLUE_SIZE: case SDL_GL_ALPHA_SIZE: *value = 8; return 0;
    case SDL_GL_DOUBLEBUFFER: *value = 1; return 0;
    case SDL_GL_DEPTH_SIZE: *value = 16; return 0;
    default: *value = 0; return 0;
    }
}

/* The picture and hot spot are ignored, as the page's own pointer is used. What counts is
   returning a cursor at all: on NULL SDL falls back to drawing one itself. */
static WMcursor *BROWSER_CreateWMCursor(_THIS, Uint8 *data, Uint8 *mask, int w, int h, int hot_x, int hot_y) {
    (void)this;
    (void)data;
    (void)mask;
    (void)w;
    (void)h;
    (void)hot_x;
    (void)hot_y;
    WMcursor *cursor = (WMcursor *)SDL_malloc(sizeof(WMcursor));
    if (cursor == NULL) SDL_OutOfMemory();
    else cursor->shown = 1;
    return cursor;
}
static void BROWSER_FreeWMCursor(_THIS, WMcursor *cursor) {
    (void)this;
    SDL_free(cursor);
}
/* 1 tells SDL the window system has dealt with the cursor, for showing and hiding alike, which
   keeps SDL's software cursor off. */
static int BROWSER_ShowWMCursor(_THIS, WMcursor *cursor) {
    (void)this;
    (void)cursor;
    return 1;
}

static int BROWSER_Available(void) { return sdl_browser_has_canvas(); }

/* The private data goes first, as its pointer is read from the device. */
static void BROWSER_DeleteDevice(SDL_VideoDevice *device) {
    SDL_free(device->hidden);
    SDL_free(device);
}

/* Only allocates and fills in the table of calls; the page is not touched until SDL calls
   VideoInit. Failure leaves nothing allocated. */
static SDL_VideoDevice *BROWSER_CreateDevice(int devindex) {
    (void)devindex;
    SDL_VideoDevice *device = (SDL_VideoDevice *)SDL_malloc(sizeof(SDL_VideoDevice));
    if (device == NULL) {
        SDL_OutOfMemory();
        return NULL;
    }
    /* Zeroing matters: SDL tests its optional calls for NULL, so each one not set below counts as
       not offered. */
    SDL_memset(device, 0, sizeof *device);
    device->hidden = (struct SDL_PrivateVideoData *)SDL_malloc(sizeof *device->hidden);
    if (device->hidden == NULL) {
        SDL_free(device);
        SDL_OutOfMemory();
        return NULL;
    }
    SDL_memset(device->hidden, 0, sizeof *device->hidden);
    device->VideoInit = BROWSER_VideoInit;
    device->ListModes = BROWSER_ListModes;
    device->SetVideoMode = BROWSER_SetVideoMode;
    device->SetColors = BROWSER_SetColors;
    device->UpdateRects = BROWSER_UpdateRects;
    device->VideoQuit = BROWSER_VideoQuit;
    device->AllocHWSurface = BROWSER_AllocHWSurface;
    device->LockHWSurface = BROWSER_LockHWSurface;
    device->UnlockHWSurface = BROWSER_UnlockHWSurface;
    device->FreeHWSurface = BROWSER_FreeHWSurface;
    device->SetCaption = BROWSER_SetCaption;
    device->InitOSKeymap = BROWSER_InitOSKeymap;
    device->PumpEvents = BROWSER_PumpEvents;
    device->CreateWMCursor = BROWSER_CreateWMCursor;
    device->FreeWMCursor = BROWSER_FreeWMCursor;
    device->ShowWMCursor = BROWSER_ShowWMCursor;
    device->GL_SwapBuffers = BROWSER_GL_SwapBuffers;
    device->GL_MakeCurrent = BROWSER_GL_MakeCurrent;
    device->GL_GetProcAddress = BROWSER_GL_GetProcAddress;
    device->GL_GetAttribute = BROWSER_GL_GetAttribute;
    device->free = BROWSER_DeleteDevice;
    return device;
}

/* SDL's list of drivers refers to this. SDL asks BROWSER_Available first and creates the device
   only if that is not 0; the name is what SDL_VIDEODRIVER is compared with. */
VideoBootStrap BROWSER_bootstrap = {BROWSERVID_DRIVER_NAME, "the page's canvas", BROWSER_Available,
                                    BROWSER_CreateDevice};
