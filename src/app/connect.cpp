// The game on the engine's frame loop.
#include "app/connect.hpp"

#include <iterator>

#include "app/attract.hpp"
#include "app/bestrunscreen.hpp"
#include "app/escape.hpp"
#include "app/optionentries.hpp"
#include "app/playerinview.hpp"
#include "app/replaysession.hpp"
#include "quillon/input/gamepad.hpp"
#include "quillon/input/inputsources.hpp"
#include "quillon/input/keybindings.hpp"
#include "quillon/loophooks.hpp"
#include "quillon/shell/frame.hpp"
#include "quillon/shell/mute.hpp"
#include "quillon/shell/options.hpp"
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

void connectGame() {
    giveControls();
    giveOptionEntries();
    loopHooks.setUp = shell::setUp;
    loopHooks.tearDown = shell::tearDown;
    loopHooks.handleEvent = [](const SDL_Event& event) {
        shell::handleEvent(event);
        attractEvent(event);
    };
    loopHooks.controls = [] {
        // The key that stops the attract mode's run is for nothing else: not the pause, not the mute.
        if (attractStep(gameState())) return true;
        const bool held = shell::controls();
        // The options screen takes every key while it is open, H included.
        if (shell::Options::isOpen()) return true;
        return bestRunScreenStep(gameState()) || held;
    };
    loopHooks.drawActor = drawActorInPlace;
    loopHooks.drawOverScene = [] {
        shell::drawOverScene();
        drawPlayerInView();
        drawBestRunScreen();
    };
    shell::placeMuteIcon(freeHudCornerX, freeHudCornerY);
    loopHooks.resetGame = [] { resetGame(gameState()); };
    loopHooks.updateGame = [] { updateGame(gameState()); };
    connectEscapeRouting();
    shell::Pause::abandonGame = [] { abandonGame(gameState()); };
    loopHooks.frameInput = [] { replayStep(gameState()); };
    loopHooks.afterDraw = replayAfterDraw;
    loopHooks.endRun = [] { endReplays(gameState()); };
}

}  // namespace app
