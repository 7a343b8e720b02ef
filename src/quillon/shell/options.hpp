// The options screen's entries and its navigation: which entry is chosen, what the keys, the mouse
// and the pad do to it, and the wait for a key or a pad button to bind. Opened from the pause screen,
// and wherever else the program says (the title); while open it holds the frame like the pause, but
// the music goes on, so that its volume can be heard.
#pragma once

#include <SDL/SDL_events.h>

#include <cstdint>
#include <string_view>

#include "quillon/input/inputrecord.hpp"
#include "quillon/language.hpp"

namespace quillon::shell {

struct OptionEntry {
    enum class Kind : std::uint8_t {
        value,      // one of count values, read by get and applied by set; left and right step
        key,        // the keyboard action `index` of input::KeyBindings: choosing it waits for a key
        padAction,  // the pad action `index` of input::Gamepad: choosing it waits for a button or an axis
        command,    // choosing it runs run
    };
    Kind kind;
    const Translated* label;
    int count = 0;
    int (*get)() = nullptr;
    void (*set)(int value) = nullptr;
    // The text of a value; null: its number.
    std::u16string_view (*valueText)(int value) = nullptr;
    int index = 0;
    void (*run)() = nullptr;
};

class Options {
public:
    // The entries, in the order shown; kept, not copied. Given by the program before setUp.
    static void setEntries(const OptionEntry* entries, int count);
    static int entryCount() { return entryCount_; }
    static const OptionEntry& entry(int index) { return entries_[index]; }

    // Its keys, given by the program: open opens and closes it, back closes it; up and down choose an
    // entry, left and right step its value, choose activates it, and so does chooseAgain (the mouse's
    // left button, which the pad presses too) unless a real click chose an entry by where it was.
    struct Keys {
        input::InputSource open, back, up, down, left, right, choose, chooseAgain;
    };
    static Keys keys;
    // Where open opens it, as the program decides (over the title and the pause screen); null: over
    // the pause screen alone.
    static bool (*opensHere)();

    // Takes one event: the key or pad button being waited for, and the mouse's motion and clicks on
    // entries (the row it moves onto is chosen; a click on "<" lowers the value, elsewhere on the row
    // raises it, both stopping at the ends of a scale; a right click lowers; the wheel steps the chosen
    // row's value).
    static void handleEvent(const SDL_Event& event);
    // Called once a frame after the input state is complete: opens, navigates, closes; true while it
    // holds the frame (the frame that closes it too, so that the closing key reaches nothing else).
    static bool step();
    // Whether the mute key is someone else's this frame: a key being bound takes every key.
    static bool takesEveryKey() { return waiting_ != Waiting::none || boundThisFrame_; }

    static bool isOpen() { return open_; }
    static void open();
    static void close();
    static int chosen() { return chosen_; }
    enum class Waiting : std::uint8_t { none, key, pad };
    static Waiting waiting() { return waiting_; }
    // The line under the entries: why a key was refused, or what is awaited; null: none.
    static const Translated* message() { return message_; }

    // The rows shown at once, the first of them, and where they are in logical pixels (origin top left).
    static constexpr int rowsShown = 14;
    static constexpr int firstRowTop = 76;
    static constexpr int rowHeight = 22;
    static int firstShown() { return firstShown_; }
    // The entry at a point of the screen in logical pixels (origin top left), -1: none.
    static int entryAt(int x, int y);

private:
    static void move(int by);
    static void stepValue(int by, bool wrapping);
    static void activate();
    static void bindKey(int key);
    static void bindPad(int kind, int index);

    static const OptionEntry* entries_;
    static int entryCount_;
    static bool open_;
    static int chosen_;
    static int firstShown_;
    static Waiting waiting_;
    static bool boundThisFrame_;
    static const Translated* message_;
    static int clickedButton_;
    static bool pointerMoved_;
};

}  // namespace quillon::shell
