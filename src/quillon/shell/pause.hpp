// Pausing the frame loop: what pauses it (its keys, losing the focus), what the paused screen
// offers (resume, back to the title, quit) and the clean restart of the pacing on resume.
#pragma once

#include <SDL/SDL_events.h>

#include "quillon/input/inputrecord.hpp"

namespace quillon::shell {

class Pause {
public:
    // Takes one event: losing the input focus or being minimised pauses at the next step, unless
    // the focus came back within the same drained queue (a window re-created by F5).
    static void handleEvent(const SDL_Event& event);

    // Called once a frame after the input state is complete. Reads its keys; true when this frame is
    // a paused one, in which the game and the actors are not updated. The frame that resumes is
    // still a paused one, so the key that resumed never reaches the game.
    static bool step();

    static bool paused() { return paused_; }
    // Whether the present frame is a paused one: the last step's answer.
    static bool holdsFrame() { return holding_; }
    // Music and sound effects stop and go on with the pause; resuming restarts the pacer's schedule.
    static void pause();
    static void resume();

    // Its keys, given by the program: pause pauses and resumes; back does so too when takesBack says
    // it is the pause's this frame; toTitle and quit are the pause screen's choices.
    struct Keys {
        input::InputSource pause, back, toTitle, quit;
    };
    static Keys keys;
    // Whether the back key is the pause's this frame (others share it: the game's end screen, a
    // recording being watched, the debug overlay); null: always.
    static bool (*takesBack)();
    // What toTitle on the pause screen does: the game in progress is abandoned and the title comes back;
    // null: the reset hook alone.
    static void (*abandonGame)();
    // Whether there is a game that the to-title key would abandon (not on the title itself, where the
    // key does nothing and the pause screen doesn't offer it); null: always.
    static bool (*gameToAbandon)();

private:
    static bool decide();
    static bool paused_;
    static bool focusLost_;
    static bool holding_;
};

}  // namespace quillon::shell
