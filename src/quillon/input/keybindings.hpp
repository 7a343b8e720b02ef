// The keyboard's actions the player may move to other keys. Each action has the key or mouse button
// the game reads (its source); a key bound to the action presses that source, and the source's own
// key no longer does, so the game, the shell and a recording go on reading the same sources.
#pragma once

#include <string>
#include <string_view>

#include "quillon/input/inputrecord.hpp"
#include "quillon/input/settingsource.hpp"

namespace quillon::input {

class KeyBindings {
public:
    // One action: its settings key without "key." ("walk_up") and the source it presses. A source
    // that is a key is also the default binding; a mouse button stays and a key may be added to it.
    struct Action {
        std::string_view name;
        InputSource source;
        // Not negative: the key clicks where InputSources::clickTarget(clickAction) says, and only
        // while it names a point, like the pad's button of that action.
        int clickAction = -1;
    };
    static constexpr int capacity = 16;

    // The actions, numbered by their place in the table; kept, not copied. Every binding at its default.
    static void setActions(const Action* actions, int count);
    static int count() { return count_; }
    static const Action& action(int index) { return actions_[index]; }
    // The key bound to an action now, 0 when none (a mouse button's action unbound).
    static int key(int index) { return keys_[index]; }
    static int defaultKey(int index);
    // Whether the action presses its source from another key than the default.
    static bool moved(int index) { return keys_[index] != defaultKey(index); }

    // Keys that none may take: the program's own (menus, the window, the overlay); kept, not copied.
    static void setReserved(const int* keys, int count);

    enum class Refusal { none, reserved, taken };
    // Binds key (0: none, only for an action whose source is a mouse button) unless it is reserved or
    // another action's key now.
    static Refusal bind(int index, int key);
    // The action key presses now, -1 when none.
    static int holder(int key);
    static void resetDefaults();

    // The defaults, then "key.<action> = <key name>" as the settings give them; a value naming no
    // key or a reserved one, or leaving an action without a key, is reported and the default kept.
    // Of two actions given one key, the one keeping its default (or the later of two moved) is
    // refused and keeps its own default, which every refused action thus has: what is said is used.
    static void load(const SettingSource& settings);
    // "key.<name>" of an action.
    static std::string settingsKey(int index);

    // SDL's name of a key ("w", "space", "left shift"), "none" for 0; the name the settings hold.
    static const char* keyName(int key);
    // The key of a name as keyName gives it, 0 for "none", -1 for no key.
    static int keyNamed(std::string_view name);

private:
    // What is wrong with value as the key of the action, by itself: empty when nothing.
    static std::string problemOf(int index, std::string_view value);

    static const Action* actions_;
    static int count_;
    static int keys_[capacity];
    static const int* reserved_;
    static int reservedCount_;
};

}  // namespace quillon::input
