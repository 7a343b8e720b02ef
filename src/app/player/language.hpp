// The language of a run and the player's choices it comes from, settled before the libraries start
// so that their failures are reported in it too.
#pragma once

#include <string>

namespace app::player {

// The languages this build can show, "ja, en": for messages that name them.
std::string languageList();

// Sets the language the program speaks in until the settings are read: forThisRun (--lang) when
// given, else the locale's; what goes wrong while finding the player's files is told in it.
void languageBeforeSettings(const std::string& forThisRun);

// Loads the settings (settings.txt), then sets the language: forThisRun (--lang) when given, else
// the setting "language" unless it is "auto", else the locale's (localeLanguage). A setting naming
// no language that can be shown is reported, in the language then set, and counts as "auto".
void loadChoices(const std::string& forThisRun, const std::string& settingsFile = "settings.txt");

}  // namespace app::player
