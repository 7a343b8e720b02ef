// The application frame: start-up, the per-frame order of events, input, update and draw, shutdown.
#pragma once

namespace quillon {

// Cleared by a quit event or a stop request; the loop ends at the start of the next frame.
extern bool running;

class GameMain {
public:
    // Libraries, window, audio, pacer, shared font, GL hints, then the setUp hook. Throws, naming the
    // cause; nothing to shut down then.
    static void init();
    // Fonts and game reset, then the frame loop until running is false. Each frame: events, the
    // keyboard sample and mouse advance, completeInput, update, draw, afterDraw, swap, pacing;
    // endRun after the loop.
    static void run();
    // Between the input sample and the update: the window's keys (so that everything after it reads the frame's
    // final window), the cursor in logical pixels, the controls hook, then, unless it holds the frame,
    // the frameInput hook, which so sees the input exactly as the game will.
    static void completeInput();
    // Drains the event queue, handing each event to the mouse, the keyboard and the handleEvent hook;
    // returns running.
    static bool pollEvents();
    // The camera; then, unless the frame is held, the actors and the game.
    static void update();
    // The actors, what the shell draws over them, the debug overlay.
    static void draw();
    // The tearDown hook, then audio, SDL_ttf and SDL in that order; after run, also when run threw.
    static void shutdown();

    // Ends the loop at the start of the next frame; safe to call from a signal handler.
    static void requestStop() noexcept;
    // Whether the present frame is held: the controls hook's last answer.
    static bool frameHeld() { return frameHeld_; }

private:
    // The window's keys: F5 the other magnification, F11 or Alt+Enter fullscreen and back.
    static void changeWindowMode();

    static bool frameHeld_;
};

}  // namespace quillon
