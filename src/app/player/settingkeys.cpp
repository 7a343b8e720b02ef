// The keys of settings.txt the program reads, and the check of a key against them.
#include "app/player/settingkeys.hpp"

#include <string>

#include "quillon/sortie/assists.hpp"
#include "quillon/sortie/controls.hpp"

namespace app::player {

namespace {

using quillon::sortie::controls::keyActions;
using quillon::sortie::controls::padActions;

template <const auto& actions>
bool actionNamed(const std::string_view name) {
    for (const auto& action : actions) {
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
    {"sound_volume"},
    {"music_volume"},
    {"autofire_rate"},
    {"attract"},
    {"key.", actionNamed<keyActions>, "<action>"},
    {"pad.", actionNamed<padActions>, "<action>"},
    // Each assist its own row, as README's table explains each; checked against the assists' table below.
    {"assist.arrival_grace"},
    {"assist.boss_marker"},
    {"assist.stairs_beacon"},
    {"assist.player_in_view"},
};

constexpr bool listsEveryAssist() {
    for (const auto& setting : quillon::sortie::assistSettings) {
        bool listed = false;
        for (const SettingKey& k : keys) listed = listed || k.key == setting.key;  // a family key ends in "."
        if (!listed) return false;
    }
    return true;
}
static_assert(listsEveryAssist(), "every assist's key is in the table");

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

}  // namespace app::player
