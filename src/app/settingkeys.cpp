// The keys of settings.txt the program reads, and the check of a key against them.
#include "app/settingkeys.hpp"

#include <string>

#include "quillon/sortie/controls.hpp"

namespace app {

namespace {

using quillon::sortie::controls::padActions;

bool padAction(const std::string_view name) {
    for (const auto& action : padActions) {
        if (action.name == name) return true;
    }
    return false;
}

// One key, or with names a family of keys: the prefix, then one of the names the check accepts.
struct SettingKey {
    std::string_view key;
    bool (*names)(std::string_view name) = nullptr;
    std::string_view shownNames = {};  // how the list shows the family's names
};

// In README's order of the settings table.
constexpr SettingKey keys[] = {
    {"mute"},
    {"autofire"},
    {"language"},
    {"window"},
    {"attract"},
    {"pad.", padAction, "<action>"},
};

std::string keyList() {
    std::string list;
    for (const SettingKey& k : keys) {
        if (!list.empty()) list += ", ";
        list.append(k.key).append(k.shownNames);
    }
    return list;
}

}  // namespace

bool knownSettingKey(const std::string_view key) {
    for (const SettingKey& k : keys) {
        if (k.names == nullptr ? key == k.key
                               : key.substr(0, k.key.size()) == k.key && k.names(key.substr(k.key.size()))) {
            return true;
        }
    }
    return false;
}

const quillon::shell::Settings::KnownKeys& settingKeys() {
    static const std::string list = keyList();
    static const quillon::shell::Settings::KnownKeys known = {knownSettingKey, list};
    return known;
}

}  // namespace app
