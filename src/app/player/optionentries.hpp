// The options screen's entries: the shell's choices (volumes, autofire, the window, the language),
// the game's assists and controls, each applied at once and kept in settings.txt.
#pragma once

namespace app::player {

// Gives the shell the entries and the keys that open and work the screen; after giveControls (the
// key bindings' actions), before the shell's setUp.
void giveOptionEntries();

}  // namespace app::player
