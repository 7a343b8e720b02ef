// The game's entry from the frame loop: the reset that builds a fresh game and the per-frame update.
#pragma once

#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

// Program-wide and left alone by the reset: the falling title's vertical speed (0 at start), and
// whether the end screen's one-time actions (record, picture, music) are still to be done.
extern double titleSpeed;
extern bool endScreenArmed;

// A fresh game on the title screen: state, generators, music, common variables and every game actor.
void resetGame(GameState& game);

// One game step: HUD, title toggles, end screen, units, corpses, input, attacks, stairs, countdown.
void updateGame(GameState& game);

// The player is dead, or a normal game's floor 10 has no monster left.
bool gameOver(const GameState& game);

}  // namespace quillon::sortie
