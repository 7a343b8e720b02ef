// The game on the engine's frame loop.
#include "quillon/sortie/connect.hpp"

#include "quillon/gamemain.hpp"
#include "quillon/inputsources.hpp"
#include "quillon/pause.hpp"
#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/replaysession.hpp"

namespace quillon::sortie {

void connectGame() {
    gameHooks.resetGame = [] { resetGame(gameState()); };
    gameHooks.updateGame = [] { updateGame(gameState()); };
    // The end screen takes Esc back to the title and a recording being played stops on it;
    // everywhere else it pauses.
    Pause::escapePauses = [] { return !gameOver(gameState()) && !playingRecording(); };
    Pause::abandonGame = [] { abandonGame(gameState()); };
    InputSources::playerPosition = [](double& x, double& y) {
        const Unit& player = gameState().units[0];
        x = player.pos.x;
        y = player.pos.y;
        return player.alive;
    };
    // Where the stairs step takes a click: the player on the stairs and the cursor on them.
    InputSources::stairsUnderPlayer = [](double& x, double& y) {
        const GameState& game = gameState();
        const Unit& player = game.units[0];
        x = game.stairs.x;
        y = game.stairs.y;
        return player.alive && overlaps(player.pos, 16, 16, game.stairs, 16, 16);
    };
    gameHooks.frameInput = [] { replayStep(gameState()); };
    gameHooks.afterDraw = replayAfterDraw;
    gameHooks.endRun = [] { endReplays(gameState()); };
}

}  // namespace quillon::sortie
