// Which screen is on top: the one answer that the drawing over the scene, the Esc routing, attract
// mode's idle title and the screens that open over the title ask.
#pragma once

namespace app {

// The program's screens, highest first: each one that is open hides every one below it.
enum class Screen {
    options,      // the options screen, over the title or over the pause screen
    pauseScreen,  // the pause screen, over play, a recording watched or the best-runs table
    bestRuns,     // the best-runs table, over the title
    watching,     // a recording played in place of the player's input (watched, or attract mode)
    endScreen,    // the game's end screen
    title,        // the title screen's room, before the stairs
    play,         // a floor
};
inline constexpr int screenCount = static_cast<int>(Screen::play) + 1;

// Which screens are open now: set once by the program for every screen but play, which is always
// there. A screen without an answer is never open.
void answerOpen(Screen screen, bool (*isOpen)());
bool isOpen(Screen screen);

// The highest open screen.
Screen topScreen();
// The rule alone, on given answers (open[i] for Screen i).
Screen topOf(const bool (&open)[screenCount]);

}  // namespace app
