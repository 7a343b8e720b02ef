// The keys bound to the keyboard's actions: read from the settings, moved on the options screen.
#include "quillon/input/keybindings.hpp"

#include <SDL/SDL_keyboard.h>

#include <algorithm>

#include "quillon/language.hpp"
#include "util/exception.hpp"
#include "util/keyboard.hpp"

namespace quillon::input {

const KeyBindings::Action* KeyBindings::actions_ = nullptr;
int KeyBindings::count_ = 0;
int KeyBindings::keys_[capacity] = {};
const int* KeyBindings::reserved_ = nullptr;
int KeyBindings::reservedCount_ = 0;

namespace {

constexpr std::string_view noKey = "none";

}  // namespace

void KeyBindings::setActions(const Action* const actions, const int count) {
    UTIL_ENFORCE(count <= capacity);
    actions_ = actions;
    count_ = count;
    resetDefaults();
}

int KeyBindings::defaultKey(const int index) {
    const InputSource& source = actions_[index].source;
    return source.kind == InputSource::Kind::key ? source.code : 0;
}

void KeyBindings::setReserved(const int* const keys, const int count) {
    reserved_ = keys;
    reservedCount_ = count;
}

int KeyBindings::holder(const int key) {
    for (int i = 0; i < count_; ++i) {
        if (key != 0 && keys_[i] == key) return i;
    }
    return -1;
}

KeyBindings::Refusal KeyBindings::bind(const int index, const int key) {
    UTIL_ENFORCE(index >= 0 && index < count_ && key >= 0 && key < util::Keyboard::keyCount);
    if (key == 0) {
        UTIL_ENFORCE(defaultKey(index) == 0);
        keys_[index] = 0;
        return Refusal::none;
    }
    for (int i = 0; i < reservedCount_; ++i) {
        if (reserved_[i] == key) return Refusal::reserved;
    }
    const int other = holder(key);
    if (other >= 0 && other != index) return Refusal::taken;
    keys_[index] = key;
    return Refusal::none;
}

void KeyBindings::resetDefaults() {
    for (int i = 0; i < count_; ++i) keys_[i] = defaultKey(i);
}

std::string KeyBindings::settingsKey(const int index) { return "key." + std::string(actions_[index].name); }

std::string KeyBindings::problemOf(const int index, const std::string_view value) {
    const int key = keyNamed(value);
    // TRANSLATORS: what is wrong with a key's setting, after "key = value"; the key names are SDL's.
    if (key < 0) return translateUtf8("キーの名前ではありません（SDL の名前: w、space、left shift、f11 など）");
    // TRANSLATORS: what is wrong with a key's setting, after "key = value".
    if (key == 0 && defaultKey(index) != 0) return translateUtf8("この操作からキーをなくしてしまいます");
    if (std::find(reserved_, reserved_ + reservedCount_, key) != reserved_ + reservedCount_) {
        // TRANSLATORS: what is wrong with a key's setting, after "key = value".
        return translateUtf8("ゲームが自分で使うキーです");
    }
    return {};
}

void KeyBindings::load(const SettingSource& settings) {
    resetDefaults();
    // Whether the action's key is another than its default, from the file.
    bool moved[capacity] = {};
    for (int i = 0; i < count_; ++i) {
        const std::string* const value = settings.take(settingsKey(i), [i](std::string_view v) { return problemOf(i, v); },
                                                       settings.defaultKept(keyName(defaultKey(i))));
        if (value == nullptr) continue;
        keys_[i] = keyNamed(*value);
        moved[i] = keys_[i] != defaultKey(i);
    }
    // Two actions with one key: a moved one yields to one at its default, the later of two moved ones
    // to the earlier. A yielding action goes back to its default, which may make another yield.
    for (bool yielded = true; yielded;) {
        yielded = false;
        for (int i = 0; i < count_ && !yielded; ++i) {
            for (int j = i + 1; j < count_ && !yielded; ++j) {
                if (keys_[i] == 0 || keys_[i] != keys_[j]) continue;
                const int yielding = moved[j] ? j : i;
                const int keeping = yielding == j ? i : j;
                keys_[yielding] = defaultKey(yielding);
                moved[yielding] = false;
                // TRANSLATORS: what is wrong with a key's setting, after "key = value": the action that has it.
                settings.refuse(settingsKey(yielding), translateUtf8("すでに %s のキーです", {actions_[keeping].name}),
                                settings.defaultKept(keyName(defaultKey(yielding))));
                yielded = true;
            }
        }
    }
}

const char* KeyBindings::keyName(const int key) {
    if (key == 0) return noKey.data();
    return SDL_GetKeyName(static_cast<SDLKey>(key));
}

int KeyBindings::keyNamed(const std::string_view name) {
    if (name == noKey) return 0;
    for (int key = 1; key < util::Keyboard::keyCount; ++key) {
        // Keys SDL has no name for are all called "unknown key", which names none of them.
        const std::string_view known = SDL_GetKeyName(static_cast<SDLKey>(key));
        if (known == name && known != "unknown key") return key;
    }
    return -1;
}

}  // namespace quillon::input
