// The game in a real window, frame by frame, with scripted input.
#include "support/game_frame.hpp"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include "quillon/gamemain.hpp"
#include "quillon/inputsources.hpp"
#include "quillon/mute.hpp"
#include "quillon/pause.hpp"
#include "quillon/resource.hpp"
#include "quillon/sortie/connect.hpp"

namespace testsupport {

void startGameWindow() {
    using namespace quillon;
    static bool started = false;
    if (started) return;
    started = true;
    GameMain::init();
    sortie::connectGame();
    // What GameMain::run does before its loop.
    mainFont = &Resource::instance().font(u"main");
    mainFont->preload(preloadCharacters);
    dataFont = &Resource::instance().font(u"data");
    gameHooks.resetGame();
}

void updateAndDraw(ScriptedInput& input) {
    quillon::GameMain::pollEvents();
    input.nextFrame();
    quillon::GameMain::completeInput();
    quillon::GameMain::update();
    quillon::GameMain::draw();
    glFinish();
}

void runFrame(ScriptedInput& input) {
    updateAndDraw(input);
    SDL_GL_SwapBuffers();
}

}  // namespace testsupport
