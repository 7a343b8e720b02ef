// The game on the engine's frame loop: the hooks through which the loop resets and updates it.
#pragma once

namespace app {

// The game's controls (sortie/controls.hpp) to the layers that read keys without knowing any: the
// pad's actions and what the sources press, the pause's and mute's keys, the pause screen's line.
void giveControls();

// The controls, then the loop hooks of the shell and the game: the reset and the update of the one
// game state, the shell's steps, who takes Esc, and the replay step with its end (the scene's own
// steps are the engine's).
void connectGame();

}  // namespace app
