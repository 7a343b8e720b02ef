// What the options screen shows over the scene: a veil, its entries with their values, the chosen
// one marked, the line of what it waits for or why a key was refused, and what the pad presses now.
#pragma once

#include "quillon/language.hpp"
#include "quillon/shell/options.hpp"

namespace quillon::shell {

// The line that names the screen's key and pad button, given by the program with the keys
// themselves; drawn at the bottom left on the pause screen and wherever Options::opensHere holds.
extern const Translated* optionsHint;

// Drawn after the actors and before the debug overlay, in screen space; GL state is left as found.
void drawOptionsScreen();
// Where x (logical pixels) lies on a value's row: -1 on its "<" (or left of it), 1 on its ">",
// 0 elsewhere.
int valueArrowAt(const OptionEntry& entry, int x);
// The hint line, when there is one.
void drawOptionsHint();

}  // namespace quillon::shell
