// The game on the engine's frame loop.
#include "quillon/sortie/connect.hpp"

#include "quillon/gamemain.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/replaysession.hpp"

namespace quillon::sortie {

// The lambdas call gameState() only when a hook runs, so connecting does not touch the state, and
// connecting again just assigns the same hooks.
void connectGame() {
    gameHooks.resetGame = [] { resetGame(gameState()); };
    gameHooks.updateGame = [] { updateGame(gameState()); };
    gameHooks.frameInput = [] { replayStep(gameState()); };
    // Needs no lambda around it, since no game state is passed in.
    gameHooks.afterDraw = replayAfterDraw;
    gameHooks.endRun = [] { endReplays(gameState()); };
}

}  // namespace quillon::sortie
