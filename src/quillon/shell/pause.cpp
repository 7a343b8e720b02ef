// The pause: its keys, the focus, and what the pause screen's keys do.
#include "quillon/shell/pause.hpp"

#include <SDL/SDL_mixer.h>

#include "quillon/gamemain.hpp"
#include "quillon/loophooks.hpp"
#include "util/fps.hpp"

namespace quillon::shell {

bool Pause::paused_ = false;
bool Pause::focusLost_ = false;
bool Pause::holding_ = false;
Pause::Keys Pause::keys = {};
bool (*Pause::takesBack)() = nullptr;
void (*Pause::abandonGame)() = nullptr;
bool (*Pause::gameToAbandon)() = nullptr;

namespace {


bool backPressed() { return input::pressedThisFrame(Pause::keys.back) && (Pause::takesBack == nullptr || Pause::takesBack()); }

}  // namespace

void Pause::handleEvent(const SDL_Event& event) {
    if (event.type != SDL_ACTIVEEVENT) return;
    // Only the input focus and the window's visibility count: the pointer leaving is no reason.
    if ((event.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)) == 0) return;
    focusLost_ = event.active.gain == 0;
}

bool Pause::step() {
    holding_ = decide();
    return holding_;
}

bool Pause::decide() {
    const bool focusLost = focusLost_;
    focusLost_ = false;
    if (!paused_) {
        if (focusLost || input::pressedThisFrame(keys.pause) || backPressed()) {
            pause();
            return true;
        }
        return false;
    }
    if (input::pressedThisFrame(keys.pause) || backPressed()) {
        resume();
    } else if (input::pressedThisFrame(keys.toTitle) && (gameToAbandon == nullptr || gameToAbandon())) {
        resume();
        // Abandoned like a lost game: a fresh reset, straight to the title.
        if (abandonGame != nullptr) {
            abandonGame();
        } else if (loopHooks.resetGame != nullptr) {
            loopHooks.resetGame();
        }
    } else if (input::pressedThisFrame(keys.quit)) {
        running = false;
    }
    return true;
}

void Pause::pause() {
    if (paused_) return;
    paused_ = true;
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void Pause::resume() {
    if (!paused_) return;
    paused_ = false;
    Mix_ResumeMusic();
    Mix_Resume(-1);
    util::FPS::restartSchedule();
}

}  // namespace quillon::shell
