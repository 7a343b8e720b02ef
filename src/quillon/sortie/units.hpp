// Units, corpses and the player's movement: the steps that move them and keep their sprites in step.
#pragma once

#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

// Ages and moves every unit, runs the monster behaviours after the floor's freeze, keeps the player
// in the field and blinking while protected, and places sprites and shadows.
void unitStep(GameState& game);

// Lets the thrown corpses tumble and fall.
void corpseStep(GameState& game);

// The live player's keys and clicks: walking, shooting, the special attack, aim beam and crosshair.
void inputStep(GameState& game);

// True while the floor's first second holds the monsters still and blocks the shots.
bool floorFrozen(const GameState& game);

}  // namespace quillon::sortie
