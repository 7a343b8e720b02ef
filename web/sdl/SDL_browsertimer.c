/* SDL 1.2's timer for the browser: the page's clock, and a delay that yields to the page (the
   program's loop sleeps there each frame, which is when the browser shows it and hands over input). */
#include <emscripten/emscripten.h>

#include "SDL_timer.h"
#include "SDL_timer_c.h"
#include "SDL_systimer.h"

static double start = 0;

void SDL_StartTicks(void) { start = emscripten_get_now(); }

Uint32 SDL_GetTicks(void) { return (Uint32)(emscripten_get_now() - start); }

void SDL_Delay(Uint32 ms) {
    emscripten_sleep(ms);
    EM_ASM({ Module.frameStart = performance.now(); });
}

/* SDL_SetTimer's callbacks would need a thread; nothing here asks for them. */
int SDL_SYS_TimerInit(void) { return 0; }
void SDL_SYS_TimerQuit(void) {}
int SDL_SYS_StartTimer(void) {
    SDL_SetError("Timers not implemented in the browser");
    return -1;
}
void SDL_SYS_StopTimer(void) {}
