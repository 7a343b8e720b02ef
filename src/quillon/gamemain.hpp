// The application frame: start-up, the per-frame order of events, input, update and draw, shutdown.
#pragma once

#include <SDL/SDL.h>

#include <initializer_list>
#include <string_view>

namespace util {
class SDLTTFText;
}
namespace quillon::system {
struct Actor;
}

namespace quillon {

// Window size in pixels (the draw step's viewport) and the magnification F5 toggles (1 or 2).
extern int screenWidth;
extern int screenHeight;
extern int windowScale;
// Cleared by a quit event or a stop request; the loop ends at the start of the next frame.
extern bool running;
// Registry fonts "main" and "data", set by GameMain::run; owned by the registry.
extern util::SDLTTFText* mainFont;
extern util::SDLTTFText* dataFont;

// Glyphs of the "main" font rendered before the first frame: katakana, hiragana and common signs.
inline constexpr std::u16string_view preloadCharacters =
    u"アイウエオカキクケコサシスセソザジズゼゾタチツテトダヂヅデドナニヌネノハヒフヘホバビブベボ"
    u"パピプペポマミムメモヤヰユヱヨラリルレロワヲンァィゥェォヵヶャュョッ"
    u"あいうえおかきくけこさしすせそざじずぜぞたちつてとだぢづでどなにぬねのはひふへほばびぶべぼ"
    u"ぱぴぷぺぽまみむめもやゐゆゑよらりるれろわをんぁぃぅぇぉゃゅょっ"
    u"「」（）、。・￥；：＠ー＾！”＃＄％＆’＝?｜"
    u"`"
    u"｛｝＋＊＜＞？＿←→↑↓";

// The frame's calls into the game and the per-actor steps. The scene's steps (actor update and
// draw, overlay) are set from the start; the game's are connected by the program's entry, since
// the game library sits above the engine. Each may be null (the step is skipped); the loop decides
// when they run and over which actors, the hooks only what they do.
struct GameHooks {
    // resetGame on the game state record, once before the loop.
    void (*resetGame)();
    // updateActor, for every actor of variables.actor in slot order whose died flag is false.
    void (*updateActor)(system::Actor& actor);
    // updateGame on the game state record.
    void (*updateGame)();
    // drawActor, for the same actors, each inside glPushMatrix()/glPopMatrix().
    void (*drawActor)(system::Actor& actor);
    // The debug overlay, the last thing drawn.
    void (*drawOverlay)();
    // After the frame's input sampling, before its update: a recorder copies the input the game
    // will read, a recording being played writes it.
    void (*frameInput)();
    // After the draw step, before the swap: the back buffer holds the frame.
    void (*afterDraw)();
    // Once, after the frame loop has ended (not when it threw).
    void (*endRun)();
};

extern GameHooks gameHooks;

class GameMain {
public:
    // Libraries, window, audio, pacer, shared font, GL hints, then the settings, mute and input
    // sources. Throws, naming the cause; nothing to shut down then.
    static void init();
    // Fonts and game reset, then the frame loop until running is false. Each frame: events, the
    // keyboard sample and mouse advance, completeInput, update, draw, afterDraw, swap, pacing;
    // endRun after the loop.
    static void run();
    // Between the input sample and the update: the input sources (InputSources::apply), the mute
    // and pause keys, then, unless the pause holds the frame, the frameInput hook (recording or
    // playback), which so sees the input exactly as the game will.
    static void completeInput();
    // Drains the event queue, handing each event to the mouse, the input sources and the pause;
    // returns running.
    static bool pollEvents();
    // F5 and the camera; then, unless the pause holds the frame, the actors and the game.
    static void update();
    // The actors, the mute icon, the pause screen while paused, the debug overlay.
    static void draw();
    // Closes audio, SDL_ttf and SDL in that order; after run, also when run threw.
    static void shutdown();

    // Ends the loop at the start of the next frame; safe to call from a signal handler.
    static void requestStop() noexcept;

    // SDL_SetVideoMode(width, height, 32, SDL_OPENGL), trying the depth-buffer sizes in order until
    // one is offered; the attribute keeps the one that worked. Null when none is.
    static SDL_Surface* openVideoMode(int width, int height, std::initializer_list<int> depthSizes);
};

}  // namespace quillon
