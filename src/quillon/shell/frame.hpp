// The shell's steps in the frame loop: what the loop owns beyond the design (the player's choices,
// the input sources, mute and pause), connected to the loop's hooks by the program.
#pragma once

#include <SDL/SDL_events.h>

namespace quillon::shell {

// The window mode the window opened in, mute and the input sources, from the settings, which the
// program has loaded before the libraries started (they hold the language and the window mode).
void setUp();
void tearDown();
// The input sources and the pause take their events.
void handleEvent(const SDL_Event& event);
// The input sources write the input state, a changed window mode is written to the settings,
// routeKeys decides who takes the keys that several readers share, then the mute and pause keys are
// read; true when the pause holds this frame.
bool controls();
// Set by the program, which alone sees every reader of a shared key (the overlay, the pause, a
// recording being watched, the game); null: nothing to decide.
extern void (*routeKeys)();

}  // namespace quillon::shell
