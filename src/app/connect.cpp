// The game on the engine's frame loop.
#include "app/connect.hpp"

#include <iterator>

#include "app/bestruns/attract.hpp"
#include "app/bestruns/bestrunscreen.hpp"
#include "app/escape.hpp"
#include "app/player/optionentries.hpp"
#include "app/playerinview.hpp"
#include "app/replays/replaysession.hpp"
#include "app/screens.hpp"
#include "quillon/input/gamepad.hpp"
#include "quillon/input/inputsources.hpp"
#include "quillon/input/keybindings.hpp"
#include "quillon/loophooks.hpp"
#include "quillon/shell/frame.hpp"
#include "quillon/shell/mute.hpp"
#include "quillon/shell/options.hpp"
#include "quillon/shell/optionsscreen.hpp"
#include "quillon/shell/pause.hpp"
#include "quillon/shell/pausescreen.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/flow.hpp"

namespace app {

using namespace quillon;
using namespace quillon::sortie;

void giveControls() {
    input::Gamepad::setActions(controls::padActions, controls::pad::count);
    // Before the sources' map: the actions' keys and buttons are among what the sources write.
    input::KeyBindings::setActions(controls::keyActions, controls::keyActionCount);
    input::KeyBindings::setReserved(controls::reservedKeys, static_cast<int>(std::size(controls::reservedKeys)));
    input::InputSources::configure(controls::sourceMap);
    input::InputSources::aimOrigin = [](double& x, double& y) { return controls::padAimOrigin(gameState(), x, y); };
    input::InputSources::clickTarget = [](int action, double& x, double& y) {
        return controls::padTarget(gameState(), action, x, y);
    };
    shell::Pause::keys = {controls::pause, controls::back, controls::toTitle, controls::quit};
    shell::Mute::key = controls::mute;
    shell::pauseScreenKeys = &controls::pauseScreenKeys;
}

namespace {

void answerScreens() {
    answerOpen(Screen::options, shell::Options::isOpen);
    answerOpen(Screen::pauseScreen, shell::Pause::paused);
    answerOpen(Screen::bestRuns, bestruns::bestRunScreenOpen);
    answerOpen(Screen::watching, replays::playingRecording);
    // The title's room has no end screen: its player can't die there.
    answerOpen(Screen::endScreen, [] { return gameState().floor > 0 && gameOver(gameState()); });
    answerOpen(Screen::title, [] { return gameState().floor == 0; });
}

// Over the scene, in the screens' order: only the top screen is drawn, so nothing of one below it
// shows through. The mute icon keeps its corner over everything.
void drawScreens() {
    shell::drawMuteIcon();
    switch (topScreen()) {
    case Screen::options:
        drawPlayerInView();
        shell::drawOptionsScreen();
        break;
    case Screen::bestRuns:
        drawPlayerInView();
        bestruns::drawBestRunScreen();
        break;
    case Screen::pauseScreen:
        shell::drawPauseScreen();
        shell::drawOptionsHint();
        drawPlayerInView();
        break;
    case Screen::title:
        shell::drawOptionsHint();
        bestruns::drawBestRunsHint();
        drawPlayerInView();
        break;
    case Screen::watching:
    case Screen::endScreen:
    case Screen::play:
        drawPlayerInView();
        break;
    }
}

}  // namespace

void connectGame() {
    giveControls();
    player::giveOptionEntries();
    answerScreens();
    loopHooks.setUp = shell::setUp;
    loopHooks.tearDown = shell::tearDown;
    loopHooks.handleEvent = [](const SDL_Event& event) {
        shell::handleEvent(event);
        bestruns::attractEvent(event);
    };
    loopHooks.controls = [] {
        // The key that stops the attract mode's run is for nothing else: not the pause, not the mute.
        if (bestruns::attractStep(gameState())) return true;
        const bool held = shell::controls();
        // The options screen takes every key while it is open, H included.
        if (topScreen() == Screen::options) return true;
        return bestruns::bestRunScreenStep() || held;
    };
    loopHooks.drawActor = drawActorInPlace;
    loopHooks.drawOverScene = drawScreens;
    shell::placeMuteIcon(freeHudCornerX, freeHudCornerY);
    loopHooks.resetGame = [] { resetGame(gameState()); };
    loopHooks.updateGame = [] { updateGame(gameState()); };
    connectEscapeRouting();
    shell::Pause::abandonGame = [] { replays::abandonGame(gameState()); };
    loopHooks.frameInput = [] { replays::replayStep(gameState()); };
    loopHooks.afterDraw = replays::replayAfterDraw;
    loopHooks.endRun = [] { replays::endReplays(gameState()); };
}

}  // namespace app
