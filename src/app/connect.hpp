// The game on the engine's frame loop: the hooks through which the loop resets and updates it.
#pragma once

namespace app {

// Sets the loop hooks of the shell and the game: the reset and the update of the one game state,
// the shell's steps, and the replay step with its end (the scene's own steps are the engine's).
void connectGame();

}  // namespace app
