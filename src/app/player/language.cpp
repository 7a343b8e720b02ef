// The language of a run, from the command line, the settings file and the locale.
#include "app/player/language.hpp"

#include <cstdlib>
#include <iostream>

#include "app/names.hpp"
#include "app/player/settingkeys.hpp"
#include "quillon/catalogues.hpp"
#include "quillon/language.hpp"
#include "quillon/localelanguage.hpp"
#include "quillon/shell/settings.hpp"

namespace app::player {

using namespace quillon;

// Picks the language of a run: loadChoices loads the settings, tries the command line, the setting
// and the locale in that order, and hands the resulting code to setLanguage.
std::string languageList() {
    std::string list;
    for (const std::string& code : availableLanguages()) list += (list.empty() ? "" : ", ") + code;
    return list;
}

void loadChoices(const std::string& forThisRun, const std::string& settingsFile) {
    shell::Settings::load(settingsFile, settingKeys());
    std::string code = forThisRun;
    const std::string* const setting = shell::Settings::find("language");
    // A code from the command line skips this block, so a bad setting goes unreported in that run.
    if (code.empty() && setting != nullptr && !setting->empty() && *setting != "auto") {
        if (languageAvailable(*setting)) {
            code = *setting;
        } else {
            // The code stays empty here, which is what sends a bad setting on to the locale step
            // below, just as "auto" or a missing one.
            shell::Settings::reportValue("language", "is none of auto, " + languageList() +
                                                         "; the locale's language is shown");
        }
    }
    if (code.empty()) code = localeLanguage([](const char* name) { return std::getenv(name); }, languageAvailable);
    setLanguage(code);
}

}  // namespace app::player
