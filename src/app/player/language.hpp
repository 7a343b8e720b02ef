// The language of a run and the player's choices it comes from, settled before the libraries start
// so that their failures are reported in it too.
#pragma once

#include <string>

namespace app::player {

// The languages this build can show, "ja, en": for messages that name them.
std::string languageList();

// Loads the settings (settings.txt), then sets the language: forThisRun (--lang) when given, else
// the setting "language" unless it is "auto", else the locale's (localeLanguage). A setting naming
// no language that can be shown is reported once on stderr and counts as "auto".
void loadChoices(const std::string& forThisRun, const std::string& settingsFile = "settings.txt");

}  // namespace app::player
