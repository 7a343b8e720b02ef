/* SDL 1.2's audio driver for the browser: Web Audio asks for each block and SDL's callback fills
   it on the page's own thread (there are no threads), as SDL's audio thread would. */
#include <emscripten/emscripten.h>

#include "SDL_audio.h"
#include "SDL_audio_c.h"
#include "SDL_sysaudio.h"

#define _THIS SDL_AudioDevice *this

#define BROWSERAUD_DRIVER_NAME "browser"

/* In the page's JavaScript layer (web/sdlbrowser.js). */
extern int sdl_browser_has_audio(void);
extern int sdl_browser_open_audio(int frequency, int channels, int samples, Uint8 *buffer);
extern void sdl_browser_close_audio(void);

struct SDL_PrivateAudioData {
    Uint8 *buffer;
};

static SDL_AudioDevice *playing = NULL;

/* Called by the page for each block it plays: the mixed samples, or silence while paused. */
EMSCRIPTEN_KEEPALIVE void sdl_browser_fill_audio(void) {
    SDL_AudioDevice *audio = playing;
    if (audio == NULL) return;
    Uint8 *buffer = audio->hidden->buffer;
    SDL_memset(buffer, audio->spec.silence, audio->spec.size);
    if (audio->enabled && !audio->paused) audio->spec.callback(audio->spec.userdata, buffer, (int)audio->spec.size);
}

static int BROWSERAUD_OpenAudio(_THIS, SDL_AudioSpec *spec) {
    spec->format = AUDIO_S16SYS;
    if (spec->channels > 2) spec->channels = 2;
    /* Web Audio's blocks are a power of two from 256 to 16384 frames. */
    Uint16 samples = 256;
    while (samples < spec->samples && samples < 16384) samples *= 2;
    spec->samples = samples;
    SDL_CalculateAudioSpec(spec);
    this->hidden->buffer = (Uint8 *)SDL_malloc(spec->size);
    if (this->hidden->buffer == NULL) {
        SDL_OutOfMemory();
        return -1;
    }
    if (!sdl_browser_open_audio(spec->freq, spec->channels, spec->samples, this->hidden->buffer)) {
        SDL_SetError("the browser has no Web Audio");
        return -1;
    }
    playing = this;
    /* 1: no audio thread; the page pulls the blocks. */
    return 1;
}

static void BROWSERAUD_CloseAudio(_THIS) {
    sdl_browser_close_audio();
    playing = NULL;
    SDL_free(this->hidden->buffer);
    this->hidden->buffer = NULL;
}

/* One page, one thread: the callback never runs while the program does. */
static void BROWSERAUD_LockAudio(_THIS) { (void)this; }
static void BROWSERAUD_UnlockAudio(_THIS) { (void)this; }

static int BROWSERAUD_Available(void) { return sdl_browser_has_audio(); }

static void BROWSERAUD_DeleteDevice(SDL_AudioDevice *device) {
    SDL_free(device->hidden);
    SDL_free(device);
}

static SDL_AudioDevice *BROWSERAUD_CreateDevice(int devindex) {
    (void)devindex;
    SDL_AudioDevice *this = (SDL_AudioDevice *)SDL_malloc(sizeof(SDL_AudioDevice));
    if (this == NULL) {
        SDL_OutOfMemory();
        return NULL;
    }
    SDL_memset(this, 0, sizeof *this);
    this->hidden = (struct SDL_PrivateAudioData *)SDL_malloc(sizeof *this->hidden);
    if (this->hidden == NULL) {
        SDL_free(this);
        SDL_OutOfMemory();
        return NULL;
    }
    SDL_memset(this->hidden, 0, sizeof *this->hidden);
    this->OpenAudio = BROWSERAUD_OpenAudio;
    this->CloseAudio = BROWSERAUD_CloseAudio;
    this->LockAudio = BROWSERAUD_LockAudio;
    this->UnlockAudio = BROWSERAUD_UnlockAudio;
    this->free = BROWSERAUD_DeleteDevice;
    return this;
}

AudioBootStrap BROWSERAUD_bootstrap = {BROWSERAUD_DRIVER_NAME, "Web Audio", BROWSERAUD_Available,
                                       BROWSERAUD_CreateDevice};
