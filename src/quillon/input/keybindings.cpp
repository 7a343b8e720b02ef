// Key bindings read, checked against the reserved keys, applied and written back.
#include "quillon/input/keybindings.hpp"

#include <SDL/SDL_keyboard.h>

#include <iostream>

#include "util/exception.hpp"
#include "util/keyboard.hpp"
#include "util/printable.hpp"

namespace quillon::input {

// Holds one table of keys, one slot for each action, with 0 for an action that has no key. An
// action table must be set first, since defaults, names and limits all come from it. After that,
// bind changes single slots and load refills the whole table from the settings, passing each
// parsed key through bind so that both follow the same refusals. The action and reserved tables
// are kept by pointer and must outlive their use here.
const KeyBindings::Action* KeyBindings::actions_ = nullptr;
int KeyBindings::count_ = 0;
int KeyBindings::keys_[capacity] = {};
const int* KeyBindings::reserved_ = nullptr;
int KeyBindings::reservedCount_ = 0;

namespace {

constexpr std::string_view noKey = "none";

}  // namespace

void KeyBindings::setActions(const Action* const actions, const int count) {
    // Both keys_ and the wanted array in load have capacity slots, so a longer table would run
    // past their ends.
    UTIL_ENFORCE(count <= capacity);
    actions_ = actions;
    count_ = count;
    // Comes last because it reads the table and count just stored.
    resetDefaults();
}

int KeyBindings::defaultKey(const int index) {
    const InputSource& source = actions_[index].source;
    return source.kind == InputSource::Kind::key ? source.code : 0;
}

// Bindings already in place are not checked again, so the reserved keys have to be set before load
// or bind for them to be refused there.
void KeyBindings::setReserved(const int* const keys, const int count) {
    reserved_ = keys;
    reservedCount_ = count;
}

int KeyBindings::holder(const int key) {
    for (int i = 0; i < count_; ++i) {
        // Several actions may be without a key at once, so 0 has no holder and gives -1.
        if (key != 0 && keys_[i] == key) return i;
    }
    return -1;
}

KeyBindings::Refusal KeyBindings::bind(const int index, const int key) {
    UTIL_ENFORCE(index >= 0 && index < count_ && key >= 0 && key < util::Keyboard::keyCount);
    if (key == 0) {
        // An action whose source is a key can't be emptied. load tests the same condition before
        // it calls bind, so a settings value of "none" is reported there instead of failing this
        // check.
        UTIL_ENFORCE(defaultKey(index) == 0);
        keys_[index] = 0;
        return Refusal::none;
    }
    for (int i = 0; i < reservedCount_; ++i) {
        if (reserved_[i] == key) return Refusal::reserved;
    }
    const int other = holder(key);
    // Binding an action to the key it already has is no conflict. A refusal leaves keys_
    // unchanged.
    if (other >= 0 && other != index) return Refusal::taken;
    keys_[index] = key;
    return Refusal::none;
}

void KeyBindings::resetDefaults() {
    for (int i = 0; i < count_; ++i) keys_[i] = defaultKey(i);
}

std::string KeyBindings::settingsKey(const int index) { return "key." + std::string(actions_[index].name); }

void KeyBindings::load(const LookUp lookUp, const std::string_view source, const LineOf lineOf) {
    resetDefaults();
    // The keys the file names are taken away from their defaults first, so that two actions may
    // trade keys.
    int wanted[capacity];
    for (int i = 0; i < count_; ++i) {
        const std::string* const value = lookUp(settingsKey(i));
        // -2 marks an action the settings don't mention, -1 a value that names no key, 0 "none",
        // and a positive number the key itself.
        wanted[i] = value == nullptr ? -2 : keyNamed(*value);
        if (wanted[i] >= 0) keys_[i] = 0;
    }
    // If one action defaults to w and another to s, and the settings swap them, both slots are 0
    // by now, so neither bind finds the other in its way. When two actions ask for the same key,
    // the earlier in the table gets it.
    for (int i = 0; i < count_; ++i) {
        if (wanted[i] == -2) continue;
        const char* problem = nullptr;
        if (wanted[i] < 0) {
            problem = "names no key (SDL's key names: w, space, left shift, f11, ...)";
        } else if (wanted[i] == 0 && defaultKey(i) != 0) {
            problem = "leaves the action without a key";
        } else {
            const Refusal refusal = bind(i, wanted[i]);
            if (refusal == Refusal::reserved) problem = "is a key the program keeps for itself";
            if (refusal == Refusal::taken) problem = "is already another action's key";
        }
        if (problem == nullptr) continue;
        if (holder(defaultKey(i)) < 0) keys_[i] = defaultKey(i);
        const std::string name = settingsKey(i);
        std::cerr << source;
        if (lineOf != nullptr) std::cerr << ':' << lineOf(name);
        // The second look-up can be dereferenced because actions without a value were passed over
        // as -2.
        std::cerr << ": " << name << " = " << util::printable(*lookUp(name)) << ' ' << problem
                  << "; the default is kept" << std::endl;
    }
}

const char* KeyBindings::keyName(const int key) {
    if (key == 0) return noKey.data();
    return SDL_GetKeyName(static_cast<SDLKey>(key));
}

int KeyBindings::keyNamed(const std::string_view name) {
    if (name == noKey) return 0;
    // Starts at 1 because 0 stands for no key. The comparison is exact, including case.
    for (int key = 1; key < util::Keyboard::keyCount; ++key) {
        // Keys SDL has no name for are all called "unknown key", which names none of them.
        const std::string_view known = SDL_GetKeyName(static_cast<SDLKey>(key));
        if (known == name && known != "unknown key") return key;
    }
    return -1;
}

}  // namespace quillon::input
