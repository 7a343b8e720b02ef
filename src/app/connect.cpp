// The game on the engine's frame loop.
#include "app/connect.hpp"

#include "app/replaysession.hpp"
#include "quillon/input/inputsources.hpp"
#include "quillon/loophooks.hpp"
#include "quillon/shell/frame.hpp"
#include "quillon/shell/mute.hpp"
#include "quillon/shell/pause.hpp"
#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/flow.hpp"

namespace app {

using namespace quillon;
using namespace quillon::sortie;

void connectGame() {
    loopHooks.setUp = shell::setUp;
    loopHooks.tearDown = shell::tearDown;
    loopHooks.handleEvent = shell::handleEvent;
    loopHooks.controls = shell::controls;
    loopHooks.drawOverScene = shell::drawOverScene;
    shell::placeMuteIcon(freeHudCornerX, freeHudCornerY);
    loopHooks.resetGame = [] { resetGame(gameState()); };
    loopHooks.updateGame = [] { updateGame(gameState()); };
    // The end screen takes Esc back to the title and a recording being played stops on it;
    // everywhere else it pauses.
    shell::Pause::escapePauses = [] { return !gameOver(gameState()) && !playingRecording(); };
    shell::Pause::abandonGame = [] { abandonGame(gameState()); };
    input::InputSources::playerPosition = [](double& x, double& y) {
        const Unit& player = gameState().units[0];
        x = player.pos.x;
        y = player.pos.y;
        return player.alive;
    };
    // Where the stairs step takes a click: the player on the stairs and the cursor on them.
    input::InputSources::stairsUnderPlayer = [](double& x, double& y) {
        const GameState& game = gameState();
        const Unit& player = game.units[0];
        x = game.stairs.x;
        y = game.stairs.y;
        return player.alive && overlaps(player.pos, 16, 16, game.stairs, 16, 16);
    };
    loopHooks.frameInput = [] { replayStep(gameState()); };
    loopHooks.afterDraw = replayAfterDraw;
    loopHooks.endRun = [] { endReplays(gameState()); };
}

}  // namespace app
