// The game's controls, the one table of them: the keys and mouse buttons the game and the shell read,
// the gamepad's actions with their names in settings.txt and their default bindings, what the pad and
// the arrow keys press, and the keys and buttons a recording holds. The program hands the shell's and
// the pad's parts to the shell and the input sources, which know no key of their own.
#pragma once

#include <SDL/SDL_joystick.h>
#include <SDL/SDL_keysym.h>
#include <SDL/SDL_mouse.h>

#include <string_view>

#include "quillon/language.hpp"
#include "quillon/input/gamepad.hpp"
#include "quillon/input/inputrecord.hpp"
#include "quillon/input/inputsources.hpp"
#include "quillon/input/keybindings.hpp"
#include "quillon/sortie/state.hpp"

namespace quillon::sortie::controls {

using input::Gamepad;
using input::InputSource;
using input::Press;

constexpr InputSource key(int symbol) { return {InputSource::Kind::key, symbol}; }
constexpr InputSource mouseButton(int number) { return {InputSource::Kind::button, number}; }

// The keyboard and the mouse.
inline constexpr InputSource walkUp = key(SDLK_w);
inline constexpr InputSource walkLeft = key(SDLK_a);
inline constexpr InputSource walkDown = key(SDLK_s);
inline constexpr InputSource walkRight = key(SDLK_d);
inline constexpr InputSource shoot = mouseButton(SDL_BUTTON_LEFT);   // towards the cursor
inline constexpr InputSource takeStairs = shoot;                     // on the stairs, standing on them
inline constexpr InputSource special = mouseButton(SDL_BUTTON_RIGHT);  // for 10 shirataki
inline constexpr InputSource easy = key(SDLK_F8);      // on the title screen
inline constexpr InputSource endless = key(SDLK_F9);   // on the title screen, once a normal game was cleared
// The end screen's way back to the title. The same key pauses play, resumes from the pause screen,
// stops a recording being watched and closes the debug actor list: app/escape.cpp says which.
inline constexpr InputSource back = key(SDLK_ESCAPE);
// The shell's: the pause and its screen's choices, and the sound.
inline constexpr InputSource pause = key(SDLK_p);
inline constexpr InputSource toTitle = key(SDLK_t);
inline constexpr InputSource quit = key(SDLK_q);
inline constexpr InputSource mute = key(SDLK_m);
// The options screen, on the title and the pause screen; the same key closes it.
inline constexpr InputSource options = key(SDLK_o);
// Takes the options screen's chosen entry; nothing in play reads it.
inline constexpr InputSource choose = key(SDLK_RETURN);
// The program's: the best-runs table, opened on the title screen.
inline constexpr InputSource bestRuns = key(SDLK_h);
// The pause screen's line of keys, as it is drawn.
extern const Translated pauseScreenKeys;
extern const Translated pauseScreenKeysOnTitle;  // without T, which has no game to leave there
// The title's line that names the options screen's key and pad button.
extern const Translated optionsHint;

// The gamepad's actions, numbered as in padActions.
namespace pad {
enum Action : int { walkX, walkY, aimX, aimY, fire, special, stairs, pause, back, easy, endless, options, scores, count };
}

// Named "pad.<name>" in settings.txt. The defaults fit the common XInput-style pads under Linux's
// joystick driver: axes 0/1 left stick, 3/4 right stick, 2/5 left and right trigger; buttons 0 A
// (south), 1 B, 2 X, 3 Y, 4 LB, 5 RB, 6 Back, 7 Start.
inline constexpr Gamepad::Action padActions[pad::count] = {
    {"walk_x", Gamepad::Reading::position, Gamepad::axis(0)},
    {"walk_y", Gamepad::Reading::position, Gamepad::axis(1)},
    {"aim_x", Gamepad::Reading::position, Gamepad::axis(3)},
    {"aim_y", Gamepad::Reading::position, Gamepad::axis(4)},
    {"fire", Gamepad::Reading::held, Gamepad::button(5), Gamepad::axis(5)},
    {"special", Gamepad::Reading::held, Gamepad::button(4)},
    {"stairs", Gamepad::Reading::held, Gamepad::button(0)},
    {"pause", Gamepad::Reading::held, Gamepad::button(7)},
    {"back", Gamepad::Reading::held, Gamepad::button(6)},
    {"easy", Gamepad::Reading::held, Gamepad::button(2)},
    {"endless", Gamepad::Reading::held, Gamepad::button(3)},
    {"options", Gamepad::Reading::held, Gamepad::button(1)},
    {"scores", Gamepad::Reading::held, Gamepad::button(8)},
};
// The pad's actions as the options screen names them, in the same order.
extern const Translated* const padActionLabels[pad::count];
static_assert(pad::count <= Gamepad::actionCapacity);

// What the pad and the arrow keys press: the game sees the keys and buttons above, whoever held them.
inline constexpr Press presses[] = {
    {Press::By::key, SDLK_UP, walkUp},
    {Press::By::stickLow, pad::walkY, walkUp},
    {Press::By::hat, SDL_HAT_UP, walkUp},
    {Press::By::key, SDLK_LEFT, walkLeft},
    {Press::By::stickLow, pad::walkX, walkLeft},
    {Press::By::hat, SDL_HAT_LEFT, walkLeft},
    {Press::By::key, SDLK_DOWN, walkDown},
    {Press::By::stickHigh, pad::walkY, walkDown},
    {Press::By::hat, SDL_HAT_DOWN, walkDown},
    {Press::By::key, SDLK_RIGHT, walkRight},
    {Press::By::stickHigh, pad::walkX, walkRight},
    {Press::By::hat, SDL_HAT_RIGHT, walkRight},
    {Press::By::padButton, pad::fire, shoot},
    {Press::By::padButton, pad::special, special},
    // A click with the cursor on the stairs, and only while the player stands on them (padTarget).
    {Press::By::padButtonAtTarget, pad::stairs, takeStairs},
    {Press::By::padButton, pad::pause, pause},
    {Press::By::padButton, pad::back, back},
    {Press::By::padButton, pad::easy, easy},
    {Press::By::padButton, pad::endless, endless},
    {Press::By::padButton, pad::options, options},
    {Press::By::padButton, pad::stairs, choose},
    {Press::By::padButton, pad::scores, bestRuns},
};

// The keyboard's actions a player may move to other keys, named "key.<name>" in settings.txt, in the
// options screen's order: a key bound to one presses the action's key or button above. Shooting and
// the special keep their mouse buttons; the stairs key clicks on the stairs, as the pad's button does.
inline constexpr input::KeyBindings::Action keyActions[] = {
    {"walk_up", walkUp},     {"walk_left", walkLeft}, {"walk_down", walkDown},
    {"walk_right", walkRight}, {"shoot", shoot},      {"special", special},
    {"stairs", takeStairs, pad::stairs}, {"pause", pause}, {"mute", mute},
    {"easy", easy},          {"endless", endless},
};
inline constexpr int keyActionCount = static_cast<int>(sizeof keyActions / sizeof keyActions[0]);
static_assert(keyActionCount <= input::KeyBindings::capacity);
extern const Translated* const keyActionLabels[keyActionCount];
// Keys no action may take: the menus' (the arrows and Enter move and choose, Esc goes back), the
// pause screen's, the options screen's and the window's own (the overlay's F1 to F3, F5, F11: the
// loop reads the window's keys before the sources write the state, so they can't be moved).
inline constexpr int reservedKeys[] = {
    SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN, SDLK_KP_ENTER, SDLK_ESCAPE,
    SDLK_o, SDLK_h, SDLK_t, SDLK_q, SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F5, SDLK_F11,
};

// From the player to the crosshair the right stick places, in world (and logical) pixels.
inline constexpr double padAimDistance = 96;

inline constexpr input::SourceMap sourceMap = {
    presses, static_cast<int>(sizeof presses / sizeof presses[0]), pad::aimX, pad::aimY, padAimDistance, shoot};

// What a recording holds besides the cursor, in the order of its records: recordings depend on the
// order. The window's own keys (F5, the overlay's F1 to F3) and the shell's stay out: a replay is
// watched with them.
inline constexpr InputSource recordedSources[] = {
    walkUp, walkLeft, walkDown, walkRight, back, easy, endless, shoot, special,
};
inline constexpr input::InputTable recorded = {
    recordedSources, static_cast<int>(sizeof recordedSources / sizeof recordedSources[0])};
static_assert(recorded.count <= input::InputTable::capacity);

// A control's state this frame, as the game reads it.
inline bool held(const InputSource& control) { return input::stateOf(control).pressed; }
inline bool pressedNow(const InputSource& control) { return input::stateOf(control).pressedThisFrame(); }

// The Cursor in world coordinates: logical pixel (x, y) is world (x - 320, 240 - y).
Vec2 cursorInWorld();

// For the pad, in the Cursor's logical pixels: where its aim starts (the live player), and where its
// stairs button clicks (the stairs, while the player stands on them); false when nowhere.
bool padAimOrigin(const GameState& game, double& x, double& y);
bool padTarget(const GameState& game, int action, double& x, double& y);

}  // namespace quillon::sortie::controls
