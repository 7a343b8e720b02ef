// Who takes Esc (and the pad's Back, which presses it): one decision a frame for everything that
// reads the key, since only the program sees the overlay, the pause, playback and the game together.
#pragma once

namespace app {

// In the order in which they have the first claim.
enum class EscapeTaker {
    actorList,    // the debug overlay's actor list, open: it closes
    pauseScreen,  // the pause screen: play resumes
    watching,     // a recording being played back: it stops
    endScreen,    // the game's end screen: back to the title, read by the game from its recorded input
    pause,        // play: it pauses
};

struct EscapeSituation {
    bool actorListShown = false;
    bool paused = false;
    bool watching = false;
    bool endScreen = false;
};

// The rule: the first of EscapeTaker whose situation holds.
EscapeTaker escapeTaker(const EscapeSituation& situation);

// Once a frame, after the input sources wrote the state and before anything reads Esc: decides from
// the program's state now. A press the actor list takes reaches nothing else, the game's input
// included.
void routeEscape();
// The last decision.
EscapeTaker escapeTakerThisFrame();

// routeEscape in the shell's controls step, and the pause and the overlay asking its decision.
void connectEscapeRouting();

}  // namespace app
