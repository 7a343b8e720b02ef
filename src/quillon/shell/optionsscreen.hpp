// What the options screen shows over the scene: a veil, its entries with their values, the chosen
// one marked, the line of what it waits for or why a key was refused, and what the pad presses now.
#pragma once

#include "quillon/language.hpp"

namespace quillon::shell {

// The line that names the screen's key and pad button, given by the program with the keys
// themselves; drawn at the bottom left on the pause screen and wherever Options::opensHere holds.
extern const Translated* optionsHint;

// Drawn after the actors and before the debug overlay, in screen space; GL state is left as found.
void drawOptionsScreen();
// The hint line, when there is one.
void drawOptionsHint();

}  // namespace quillon::shell
