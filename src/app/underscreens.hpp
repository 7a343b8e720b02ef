// What a screen on top hides of the scene under it: the title's logo and instructions under the
// options screen and the best-runs table, the logo caught mid-slide under the pause screen, the
// floor's label under the headings of the options screen and the table, and the crosshair with its
// beam under every menu and the end screen.
#pragma once

#include "quillon/system/actor.hpp"

namespace app {

// Whether the actor is left out of this frame's picture, by the screens open now.
bool hiddenUnderScreens(const quillon::system::Actor& actor);

}  // namespace app
