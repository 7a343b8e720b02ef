// The game on the engine's frame loop: the hooks through which the loop resets and updates it.
#pragma once

namespace quillon::sortie {

// Sets the game's hooks of gameHooks: the reset and the update of the one game state, and the replay
// step with its end (the scene's own steps are the engine's).
void connectGame();

}  // namespace quillon::sortie
