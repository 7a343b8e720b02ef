// The assists read from and written to settings.txt.
#include "app/player/assistsettings.hpp"

#include "quillon/shell/settings.hpp"

namespace app::player {

using quillon::shell::Settings;
using quillon::sortie::Assists;
using quillon::sortie::assistSettings;
using quillon::sortie::assists;

// Carries the assists between the settings and the game's flags through one table, assistSettings,
// which pairs each key with a member pointer.
void loadAssists() {
    for (const auto& setting : assistSettings) assists.*setting.field = Settings::flag(setting.key, false);
}

void setAssist(bool Assists::*field, bool on) {
    for (const auto& setting : assistSettings) {
        // A field missing from the table changes neither flag nor settings.
        if (setting.field != field) continue;
        assists.*field = on;
        Settings::set(setting.key, on ? "on" : "off");
    }
}

}  // namespace app::player
