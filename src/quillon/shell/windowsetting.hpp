// The window mode kept in settings.txt: `window = 1x | 2x | fullscreen`.
#pragma once

namespace quillon::shell {

// Chooses the mode the window opens in, from the settings, before it opens; no `window` key: 1x. A
// value outside the three is reported with its line and the window opens at 1x.
void loadWindowMode();
// Once the window is open: the mode it opened in is the one kept, even where fullscreen was refused,
// so that the player's choice stays in the file for a display that can show it.
void settleWindowMode();
// Writes the mode to the settings when it has changed since it was last kept (F5, F11, Alt+Enter or
// the options changed it); once a frame, in the shell's controls.
void rememberWindowMode();

}  // namespace quillon::shell
