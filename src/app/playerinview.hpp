// The keep-the-player-in-view assist: the player's sprite and the crosshair drawn last, over the title
// logo, READY, the mute icon and the pause screen, instead of in their slots' places.
#pragma once

#include "quillon/system/actor.hpp"

namespace app {

// The actor walk's step: every actor in its place, but the player and the crosshair while the assist
// is on.
void drawActorInPlace(quillon::system::Actor& actor);

// After everything the shell draws over the scene: the two actors the walk left out, if it did.
void drawPlayerInView();

}  // namespace app
