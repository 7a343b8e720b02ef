// The player's weapons: the aimed shot, the special attack's eight orbiting projectiles, the black ring.
#pragma once

#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

// One scattered shot from the player towards the cursor, in the first free attack slot (none: nothing).
void fireShot(GameState& game);

// Up to eight orbit projectiles around the player, and the protected second of the black ring.
void fireSpecial(GameState& game);

// Ages, steers, moves and retires every attack and places its sprite.
void attackStep(GameState& game);

// Opens, follows and fades the black ring around the player after a special attack.
void blackRingStep(GameState& game);

}  // namespace quillon::sortie
