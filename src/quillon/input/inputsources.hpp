// The input sources beyond the keyboard and mouse: the arrow keys, the gamepad and autofire. Each
// frame they write the same input state the keyboard and mouse fill (Keyboard::keys, Mouse::x, y
// and buttons), so the game reads one record and never asks where it came from.
#pragma once

#include <SDL/SDL_events.h>

namespace quillon::input {

class InputSources {
public:
    // Opens the first joystick; the mapping and autofire are set before.
    static void setUp();
    static void shutdown();
    // Takes one event of the frame's queue (pad events, mouse buttons and motion).
    static void handleEvent(const SDL_Event& event);
    // The frame's one step after the keyboard sample and the mouse frame advance, before anything
    // reads the state: arrow keys onto W A S D, the pad onto keys, crosshair and buttons, then
    // autofire. With none of them in use the state stays exactly as sampled.
    static void apply();
    // Every source released, the remembered states forgotten (a fresh start, and tests).
    static void reset();

    // A held fire button fires again every autofirePeriod frames (7.5 shots a second).
    static bool autofire;
    static constexpr int autofirePeriod = 8;
    // Distance in world pixels from the player to the crosshair the right stick places.
    static constexpr double aimDistance = 96;

    // Set by the game: the player's world position (false when there is none to aim from), and
    // the stairs' world position while the player stands on them (false otherwise).
    static bool (*playerPosition)(double& x, double& y);
    static bool (*stairsUnderPlayer)(double& x, double& y);
};

}  // namespace quillon::input
