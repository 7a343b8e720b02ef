// What the frame loop calls beyond the engine: the game's steps and the shell's around them. The
// engine sits below both, so the program's entry connects them; the loop decides when each runs,
// a hook only what it does. Each may be null: its step is skipped.
#pragma once

#include <SDL/SDL_events.h>

namespace quillon {

namespace system {
struct Actor;
}

struct LoopHooks {
    // After the libraries and the window are up, before the fonts: the player's choices, the input
    // sources. Undone by tearDown, also when the loop threw.
    void (*setUp)();
    void (*tearDown)();
    // resetGame on the game state record, once before the loop.
    void (*resetGame)();
    // Every event of the frame's queue, after the mouse has taken it.
    void (*handleEvent)(const SDL_Event& event);
    // After the keyboard sample and the mouse advance: the sources beyond them and the player's
    // controls around the play (mute, pause). True holds the frame: neither the recording, the
    // actors nor the game see it.
    bool (*controls)();
    // After the controls of a frame that is not held, before its update: a recorder copies the input
    // the game will read, a recording being played writes it.
    void (*frameInput)();
    // updateActor, for every actor of variables.actor in slot order whose died flag is false.
    void (*updateActor)(system::Actor& actor);
    // updateGame on the game state record.
    void (*updateGame)();
    // drawActor, for the same actors, each inside glPushMatrix()/glPopMatrix().
    void (*drawActor)(system::Actor& actor);
    // After the actors: what the shell shows over the scene (the mute icon, the pause screen).
    void (*drawOverScene)();
    // The debug overlay, the last thing drawn.
    void (*drawOverlay)();
    // After the draw step, before the swap: the back buffer holds the frame.
    void (*afterDraw)();
    // Once, after the frame loop has ended (not when it threw).
    void (*endRun)();
};

extern LoopHooks loopHooks;

}  // namespace quillon
