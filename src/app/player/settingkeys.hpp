// Every key of settings.txt the program reads, in one table: what the settings' reader checks the
// file's keys against.
#pragma once

#include <string_view>

#include "quillon/shell/settings.hpp"

namespace app::player {

// Whether the program reads key: one of the table's, or a family's prefix with one of its names
// ("pad.fire").
bool knownSettingKey(std::string_view key);

// The check and the list of keys ("mute, autofire, ..., pad.<action>") for Settings::load.
const quillon::shell::Settings::KnownKeys& settingKeys();

}  // namespace app::player
