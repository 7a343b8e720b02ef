// The options screen's navigation: the keys, the mouse and the pad on its entries, and the bindings.
#include "quillon/shell/options.hpp"

#include "quillon/cursor.hpp"
#include "quillon/input/gamepad.hpp"
#include "quillon/input/keybindings.hpp"
#include "quillon/shell/optionsscreen.hpp"
#include "quillon/shell/pause.hpp"
#include "quillon/shell/settings.hpp"
#include "util/keyboard.hpp"

namespace quillon::shell {

using input::Gamepad;
using input::KeyBindings;

const OptionEntry* Options::entries_ = nullptr;
int Options::entryCount_ = 0;
Options::Keys Options::keys = {};
bool (*Options::opensHere)() = nullptr;
bool Options::open_ = false;
int Options::chosen_ = 0;
int Options::firstShown_ = 0;
Options::Waiting Options::waiting_ = Options::Waiting::none;
bool Options::boundThisFrame_ = false;
const Translated* Options::message_ = nullptr;
int Options::clickedButton_ = 0;
bool Options::pointerMoved_ = false;

namespace {

// TRANSLATORS: the options screen's line while it waits for the key to bind.
const Translated waitingForKey(N_("割り当てるキーを押してください（Escでやめる）"));
// TRANSLATORS: the options screen's line while it waits for a pad button or stick to bind.
const Translated waitingForPad(
    N_("パッドのボタンを押すかスティックを倒してください（Escでやめる）"));
const Translated keyTaken(N_("そのキーはほかの操作に使われています"));
const Translated keyReserved(N_("そのキーは割り当てられません"));
const Translated axisNeeded(N_("この操作にはスティックかトリガーを使ってください"));

// A held key steps again after this many frames, then every repeatEvery frames.
constexpr int repeatAfter = 20;
constexpr int repeatEvery = 5;
// A pad axis held this far from where it was when the wait began is the one meant.
constexpr int axisMoved = Gamepad::heldTravel;

int axesAtWait[Gamepad::axisCount] = {};


bool pressedOrRepeated(const input::InputSource& source) {
    const util::ButtonState& state = input::stateOf(source);
    return state.pressed && (state.frames == 1 || (state.frames >= repeatAfter && state.frames % repeatEvery == 0));
}

int wrap(int value, int count) { return ((value % count) + count) % count; }

}  // namespace

void Options::setEntries(const OptionEntry* const entries, const int count) {
    entries_ = entries;
    entryCount_ = count;
    chosen_ = 0;
    firstShown_ = 0;
}

void Options::open() {
    // Always from the top, so that the same keys always do the same.
    open_ = true;
    chosen_ = 0;
    firstShown_ = 0;
    waiting_ = Waiting::none;
    message_ = nullptr;
    clickedButton_ = 0;
}

void Options::close() {
    open_ = false;
    waiting_ = Waiting::none;
    message_ = nullptr;
}

void Options::handleEvent(const SDL_Event& event) {
    if (!open_) return;
    switch (event.type) {
    case SDL_KEYDOWN:
        if (waiting_ != Waiting::none && event.key.keysym.sym == SDLK_ESCAPE) {
            waiting_ = Waiting::none;
            message_ = nullptr;
            boundThisFrame_ = true;
        } else if (waiting_ == Waiting::key) {
            bindKey(event.key.keysym.sym);
        }
        break;
    case SDL_JOYBUTTONDOWN:
        if (waiting_ == Waiting::pad && event.jbutton.which == 0) {
            bindPad(static_cast<int>(Gamepad::Binding::Kind::button), event.jbutton.button);
        }
        break;
    case SDL_JOYAXISMOTION:
        if (waiting_ == Waiting::pad && event.jaxis.which == 0 && event.jaxis.axis < Gamepad::axisCount) {
            const int from = axesAtWait[event.jaxis.axis];
            const int by = event.jaxis.value - from;
            if (by >= axisMoved || by <= -axisMoved) {
                bindPad(static_cast<int>(Gamepad::Binding::Kind::axis), event.jaxis.axis);
            }
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (waiting_ == Waiting::none && clickedButton_ == 0) {
            clickedButton_ = event.button.button;
        }
        break;
    case SDL_MOUSEMOTION:
        pointerMoved_ = true;
        break;
    default:
        break;
    }
}

void Options::bindKey(const int key) {
    if (key <= 0 || key >= util::Keyboard::keyCount) return;
    const OptionEntry& e = entries_[chosen_];
    waiting_ = Waiting::none;
    boundThisFrame_ = true;
    switch (KeyBindings::bind(e.index, key)) {
    case KeyBindings::Refusal::reserved: message_ = &keyReserved; return;
    case KeyBindings::Refusal::taken: message_ = &keyTaken; return;
    case KeyBindings::Refusal::none: break;
    }
    message_ = nullptr;
    Settings::set(KeyBindings::settingsKey(e.index), KeyBindings::keyName(key));
}

void Options::bindPad(const int kind, const int index) {
    const OptionEntry& e = entries_[chosen_];
    waiting_ = Waiting::none;
    boundThisFrame_ = true;
    const Gamepad::Binding binding{static_cast<Gamepad::Binding::Kind>(kind), index};
    if (!Gamepad::bind(e.index, binding)) {
        message_ = &axisNeeded;
        return;
    }
    message_ = nullptr;
    Settings::set(Gamepad::settingsKey(e.index), Gamepad::mappingText(e.index));
}

int Options::entryAt(const int x, const int y) {
    if (x < 0 || x >= 640 || y < firstRowTop) return -1;
    const int row = (y - firstRowTop) / rowHeight;
    const int index = firstShown_ + row;
    return row < rowsShown && index < entryCount_ ? index : -1;
}

void Options::move(const int by) {
    chosen_ = wrap(chosen_ + by, entryCount_);
    if (chosen_ < firstShown_) firstShown_ = chosen_;
    if (chosen_ >= firstShown_ + rowsShown) firstShown_ = chosen_ - rowsShown + 1;
    message_ = nullptr;
}

void Options::stepValue(const int by, const bool wrapping) {
    const OptionEntry& e = entries_[chosen_];
    if (e.kind != OptionEntry::Kind::value) return;
    const int to = e.get() + by;
    // Left and right stop at the ends of a scale (a volume at 10 stays there); a choice of two goes round.
    if (wrapping || e.count == 2) {
        e.set(wrap(to, e.count));
    } else if (to >= 0 && to < e.count) {
        e.set(to);
    }
}

void Options::activate() {
    const OptionEntry& e = entries_[chosen_];
    message_ = nullptr;
    switch (e.kind) {
    case OptionEntry::Kind::value: stepValue(1, true); break;
    case OptionEntry::Kind::key:
        waiting_ = Waiting::key;
        message_ = &waitingForKey;
        break;
    case OptionEntry::Kind::padAction:
        waiting_ = Waiting::pad;
        message_ = &waitingForPad;
        for (int a = 0; a < Gamepad::axisCount; ++a) axesAtWait[a] = Gamepad::axisValue(a);
        break;
    case OptionEntry::Kind::command: e.run(); break;
    }
}

bool Options::step() {
    const bool bound = boundThisFrame_;
    boundThisFrame_ = false;
    const int clicked = clickedButton_;
    clickedButton_ = 0;
    const bool pointed = pointerMoved_;
    pointerMoved_ = false;
    if (!open_) {
        const bool here = opensHere != nullptr ? opensHere() : Pause::paused();
        if (!here || entryCount_ == 0 || !input::pressedThisFrame(keys.open)) return false;
        open();
        return true;
    }
    // The frame of a binding or of its cancel: its key is no command.
    if (waiting_ != Waiting::none || bound) return true;
    if (input::pressedThisFrame(keys.open) || input::pressedThisFrame(keys.back)) {
        close();
        return true;
    }
    // The mouse chooses the row it moves onto; a resting mouse leaves the keys' choice alone.
    if (pointed) {
        const int at = entryAt(Cursor::x, Cursor::y);
        if (at >= 0 && at != chosen_) {
            chosen_ = at;
            message_ = nullptr;
        }
    }
    if (clicked == SDL_BUTTON_LEFT || clicked == SDL_BUTTON_RIGHT) {
        const int at = entryAt(Cursor::x, Cursor::y);
        if (at >= 0) {
            chosen_ = at;
            message_ = nullptr;
            if (clicked == SDL_BUTTON_RIGHT) {
                stepValue(-1, false);
            } else if (entries_[at].kind == OptionEntry::Kind::value) {
                // "<" lowers; ">" and the rest of the row raise, stopping at the ends of a scale.
                stepValue(valueArrowAt(entries_[at], Cursor::x) < 0 ? -1 : 1, false);
            } else {
                activate();
            }
        }
        return true;
    }
    if (clicked == SDL_BUTTON_WHEELUP || clicked == SDL_BUTTON_WHEELDOWN) {
        stepValue(clicked == SDL_BUTTON_WHEELUP ? 1 : -1, false);
        return true;
    }
    if (pressedOrRepeated(keys.up)) move(-1);
    if (pressedOrRepeated(keys.down)) move(1);
    if (pressedOrRepeated(keys.left)) stepValue(-1, false);
    if (pressedOrRepeated(keys.right)) stepValue(1, false);
    // The mouse's left button is the pad's fire too: a click from the pad lands on the chosen entry.
    if (input::pressedThisFrame(keys.choose) || (input::pressedThisFrame(keys.chooseAgain) && clicked == 0)) activate();
    return true;
}

}  // namespace quillon::shell
