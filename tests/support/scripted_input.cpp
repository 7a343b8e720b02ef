// Scripted input for game tests, headless or in the window: the keys and mouse of each frame, handed
// to the frame loop's own input step, and the game stepped.
#include "support/scripted_input.hpp"

#include <SDL/SDL_events.h>

#include <cmath>

#include "quillon/sortie/flow.hpp"
#include "util/keyboard.hpp"
#include "util/mouse.hpp"

namespace testsupport {

using util::Keyboard;
using util::Mouse;

ScriptedInput::ScriptedInput() {
    for (auto& key : Keyboard::keys) key = {false, 0};
    for (auto& button : Mouse::buttons) button = {false, 100};
    Mouse::x = 0;
    Mouse::y = 0;
}

void ScriptedInput::holdKey(int symbol) { keys_[symbol] = 1; }
void ScriptedInput::releaseKey(int symbol) { keys_[symbol] = 0; }
void ScriptedInput::tapKey(int symbol) {
    keys_[symbol] = 1;
    tappedKeys_[symbol] = true;
}
void ScriptedInput::holdButton(int button) { buttons_[button - 1] = true; }
void ScriptedInput::releaseButton(int button) { buttons_[button - 1] = false; }
void ScriptedInput::click(int button) {
    buttons_[button - 1] = true;
    clickedButtons_[button - 1] = true;
}
void ScriptedInput::pointAt(int x, int y) {
    x_ = x;
    y_ = y;
    moved_ = true;
}
void ScriptedInput::pointAtWorld(double x, double y) {
    pointAt(static_cast<int>(std::floor(x)) + 320, 240 - static_cast<int>(std::ceil(y)));
}

void ScriptedInput::nextFrame(const FrameEnd end) {
    if (moved_) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = static_cast<Uint16>(x_);
        motion.motion.y = static_cast<Uint16>(y_);
        Mouse::handleEvent(motion);
        moved_ = false;
    }
    for (int b = 0; b < Mouse::buttonCount; ++b) {
        // A click while the button is still down is a release and a new press within this frame.
        if (clickedButtons_[b] && Mouse::buttons[b].pressed) {
            SDL_Event release{};
            release.type = SDL_MOUSEBUTTONUP;
            release.button.button = static_cast<Uint8>(b + 1);
            release.button.state = SDL_RELEASED;
            Mouse::handleEvent(release);
        }
        if (buttons_[b] == Mouse::buttons[b].pressed) continue;
        SDL_Event press{};
        press.type = buttons_[b] ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        press.button.button = static_cast<Uint8>(b + 1);
        press.button.state = buttons_[b] ? SDL_PRESSED : SDL_RELEASED;
        Mouse::handleEvent(press);
    }
    loopFrame(keys_, end);
    // Taps and clicks last one frame: the release is seen by the next sample.
    for (int k = 0; k < Keyboard::keyCount; ++k) {
        if (tappedKeys_[k]) keys_[k] = 0;
        tappedKeys_[k] = false;
    }
    for (int b = 0; b < Mouse::buttonCount; ++b) {
        if (clickedButtons_[b]) buttons_[b] = false;
        clickedButtons_[b] = false;
    }
}

void ScriptedInput::run(quillon::sortie::GameState& game, int frames) {
    for (int i = 0; i < frames; ++i) {
        nextFrame();
        quillon::sortie::updateGame(game);
    }
}

}  // namespace testsupport
