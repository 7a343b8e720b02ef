// The shell's steps in the frame loop, in the order the loop calls them.
#include "quillon/shell/frame.hpp"

#include "quillon/input/gamepad.hpp"
#include "quillon/input/inputsources.hpp"
#include "quillon/input/keybindings.hpp"
#include "quillon/shell/mute.hpp"
#include "quillon/shell/options.hpp"
#include "quillon/shell/pause.hpp"
#include "quillon/shell/settings.hpp"
#include "quillon/shell/volume.hpp"
#include "quillon/shell/windowsetting.hpp"

namespace quillon::shell {

void (*routeKeys)() = nullptr;

void setUp() {
    settleWindowMode();
    Mute::load();
    Volume::load();
    input::InputSources::autofire = Settings::flag("autofire", false);
    input::InputSources::setAutofireRate(Settings::number("autofire_rate", 1, 12, 7.5));
    input::Gamepad::loadMapping(Settings::find, Settings::path, Settings::lineOf);
    input::KeyBindings::load(Settings::find, Settings::path, Settings::lineOf);
    Options::close();
    input::InputSources::setUp();
}

void tearDown() { input::InputSources::shutdown(); }

void handleEvent(const SDL_Event& event) {
    input::InputSources::handleEvent(event);
    Options::handleEvent(event);
    Pause::handleEvent(event);
}

bool controls() {
    // The one step where every source besides the keyboard and mouse writes the input state;
    // everything after it, the game included, reads one record and never asks its source.
    input::InputSources::apply();
    rememberWindowMode();
    if (routeKeys != nullptr) routeKeys();
    // A key being bound is that and nothing else.
    const bool options = Options::step();
    if (!Options::takesEveryKey()) Mute::step();
    return options || Pause::step();
}

}  // namespace quillon::shell
