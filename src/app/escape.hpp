// Who takes Esc (and the pad's Back, which presses it): one decision a frame for everything that
// reads the key, since only the program sees the overlay, the pause, playback and the game together.
#pragma once

#include "app/screens.hpp"

namespace app {

// In the order in which they have the first claim. The game (its end screen) and the debug overlay
// (its actor list) read the key themselves, as they always have; the decision is what the program
// around them does with it.
enum class EscapeTaker {
    options,      // the options screen: it closes (or steps back), read by the screen itself
    pauseScreen,  // the pause screen: play resumes
    bestRuns,     // the best-runs table over the title screen: it closes
    watching,     // a recording being played back: it stops
    actorList,    // the debug overlay's actor list, open: it closes, and play does not pause for it
    endScreen,    // the game's end screen: back to the title, read by the game from its recorded input
    pause,        // play: it pauses
};

// The rule: the top screen's, but that the actor list, open, comes before the end screen and play.
EscapeTaker escapeTaker(Screen top, bool actorListShown);

// Once a frame, after the input sources wrote the state and before anything reads Esc: decides from
// the program's state now.
void routeEscape();
// The last decision.
EscapeTaker escapeTakerThisFrame();

// routeEscape in the shell's controls step, and the pause asking its decision.
void connectEscapeRouting();

}  // namespace app
