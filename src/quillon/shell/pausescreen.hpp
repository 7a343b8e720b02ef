// What a paused frame shows over the scene: a dimmed veil, "PAUSE" and the keys of the pause.
#pragma once

#include "quillon/language.hpp"

namespace quillon::shell {

// The line that names the pause's keys, given by the program with the keys themselves; in the
// present language.
extern const Translated* pauseScreenKeys;
// The same without the to-title key, shown while there is no game to abandon (Pause::gameToAbandon).
extern const Translated* pauseScreenKeysWithoutTitle;

// Drawn after the actors and before the debug overlay, in screen space; GL state is left as found.
void drawPauseScreen();

}  // namespace quillon::shell
