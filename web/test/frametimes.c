/* Preloaded into the desktop program by scripts/bench-web.sh: each frame's time as the page counts
   it (web/sdlbrowser.js), from the end of the last wait to the swap, over frames 30 to 400 of the
   title; prints the median and the 90th percentile and ends the program. */
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <SDL/SDL.h>

#define FIRST 30
#define FRAMES 370

static double awake = -1;
static double times[FRAMES];
static int frames = 0;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int ascending(const void *a, const void *b) {
    const double x = *(const double *)a, y = *(const double *)b;
    return x < y ? -1 : x > y;
}

void SDL_GL_SwapBuffers(void) {
    static void (*swap)(void) = NULL;
    if (swap == NULL) swap = (void (*)(void))dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers");
    if (awake >= 0 && frames >= FIRST) times[frames - FIRST] = now() - awake;
    ++frames;
    swap();
    awake = now();
    if (frames == FIRST + FRAMES) {
        const int n = FRAMES;
        qsort(times, n, sizeof times[0], ascending);
        fprintf(stderr, "desktop frame: median %.2f ms, 90th percentile %.2f ms (%d frames)\n", times[n / 2],
                times[n * 9 / 10], n);
        kill(getpid(), SIGTERM);
    }
}

void SDL_Delay(Uint32 ms) {
    static void (*delay)(Uint32) = NULL;
    if (delay == NULL) delay = (void (*)(Uint32))dlsym(RTLD_NEXT, "SDL_Delay");
    delay(ms);
    awake = now();
}
