// The game on the engine's frame loop.
#include "quillon/sortie/connect.hpp"

#include "quillon/gamemain.hpp"
#include "quillon/sortie/flow.hpp"

namespace quillon::sortie {

void connectGame() {
    gameHooks.resetGame = [] { resetGame(gameState()); };
    gameHooks.updateGame = [] { updateGame(gameState()); };
}

}  // namespace quillon::sortie
