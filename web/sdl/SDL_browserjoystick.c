/* SDL 1.2's joystick driver for the browser: the first gamepad of the page's Gamepad API, its
   standard mapping laid out as Linux's joystick driver reports the common XInput-style pads. */
#include <emscripten/html5.h>

#include "SDL_events.h"
#include "SDL_joystick.h"
#include "SDL_sysjoystick.h"
#include "SDL_joystick_c.h"

/* Linux's layout: axes 0, 1 left stick, 2 left trigger, 3, 4 right stick, 5 right trigger;
   buttons A B X Y LB RB Back Start Guide LS RS. The standard mapping's index for each. */
static const int buttonFrom[] = {0, 1, 2, 3, 4, 5, 8, 9, 16, 10, 11};
#define BUTTONS ((int)(sizeof buttonFrom / sizeof buttonFrom[0]))
#define AXES 6

/* One pad is always there: the browser names a pad only after its first button, so the game
   opens this one at start and it wakes when the player's pad shows up. */
int SDL_SYS_JoystickInit(void) { return 1; }

const char *SDL_SYS_JoystickName(int index) {
    (void)index;
    return "browser gamepad";
}

int SDL_SYS_JoystickOpen(SDL_Joystick *joystick) {
    joystick->naxes = AXES;
    joystick->nbuttons = BUTTONS;
    joystick->nhats = 1;
    joystick->nballs = 0;
    return 0;
}

static Sint16 stick(double value) {
    double scaled = value * 32767.0;
    if (scaled > 32767.0) scaled = 32767.0;
    if (scaled < -32768.0) scaled = -32768.0;
    return (Sint16)scaled;
}

/* A trigger rests at one end of its axis and travels to the other. */
static Sint16 trigger(double value) { return (Sint16)(-32768.0 + value * 65535.0); }

void SDL_SYS_JoystickUpdate(SDL_Joystick *joystick) {
    EmscriptenGamepadEvent pad;
    int connected = emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS &&
                    emscripten_get_num_gamepads() > 0 &&
                    emscripten_get_gamepad_status(0, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected &&
                    SDL_strcmp(pad.mapping, "standard") == 0;
    Sint16 axes[AXES] = {0, 0, -32768, 0, 0, -32768};
    Uint8 buttons[BUTTONS] = {0};
    Uint8 hat = SDL_HAT_CENTERED;
    if (connected) {
        axes[0] = stick(pad.axis[0]);
        axes[1] = stick(pad.axis[1]);
        axes[2] = trigger(pad.analogButton[6]);
        axes[3] = stick(pad.axis[2]);
        axes[4] = stick(pad.axis[3]);
        axes[5] = trigger(pad.analogButton[7]);
        for (int i = 0; i < BUTTONS; ++i) buttons[i] = buttonFrom[i] < pad.numButtons && pad.digitalButton[buttonFrom[i]];
        if (pad.numButtons > 15) {
            if (pad.digitalButton[12]) hat |= SDL_HAT_UP;
            if (pad.digitalButton[13]) hat |= SDL_HAT_DOWN;
            if (pad.digitalButton[14]) hat |= SDL_HAT_LEFT;
            if (pad.digitalButton[15]) hat |= SDL_HAT_RIGHT;
        }
    }
    for (int i = 0; i < AXES; ++i)
        if (joystick->axes[i] != axes[i]) SDL_PrivateJoystickAxis(joystick, (Uint8)i, axes[i]);
    for (int i = 0; i < BUTTONS; ++i)
        if (joystick->buttons[i] != buttons[i])
            SDL_PrivateJoystickButton(joystick, (Uint8)i, buttons[i] ? SDL_PRESSED : SDL_RELEASED);
    if (joystick->hats[0] != hat) SDL_PrivateJoystickHat(joystick, 0, hat);
}

void SDL_SYS_JoystickClose(SDL_Joystick *joystick) { (void)joystick; }
void SDL_SYS_JoystickQuit(void) {}
