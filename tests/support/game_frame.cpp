// The game in a real window, frame by frame, with scripted input.
#include "support/game_frame.hpp"

#include <SDL/SDL.h>

#include "app/connect.hpp"
#include "quillon/fonts.hpp"
#include "quillon/gamemain.hpp"
#include "quillon/loophooks.hpp"

namespace testsupport {

void startGameWindow() {
    using namespace quillon;
    static bool started = false;
    if (started) return;
    started = true;
    app::connectGame();
    GameMain::init();
    // What GameMain::run does before its loop.
    loadFonts();
    loopHooks.resetGame();
}

void updateAndDraw(ScriptedInput& input) { input.nextFrame(FrameEnd::draw); }

void runFrame(ScriptedInput& input) {
    updateAndDraw(input);
    SDL_GL_SwapBuffers();
}

}  // namespace testsupport
