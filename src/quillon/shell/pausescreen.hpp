// What a paused frame shows over the scene: a dimmed veil, "PAUSE" and the keys of the pause.
#pragma once

namespace quillon::shell {

// Drawn after the actors and before the debug overlay, in screen space; GL state is left as found.
void drawPauseScreen();

}  // namespace quillon::shell
