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

std::string languageList() {
    std::string list;
    for (const std::string& code : availableLanguages()) list += (list.empty() ? "" : ", ") + code;
    return list;
}

namespace {

std::string localeChoice() {
    return localeLanguage([](const char* name) { return std::getenv(name); }, languageAvailable);
}

}  // namespace

void languageBeforeSettings(const std::string& forThisRun) {
    setLanguage(forThisRun.empty() ? localeChoice() : forThisRun);
}

void loadChoices(const std::string& forThisRun, const std::string& settingsFile) {
    shell::Settings::load(settingsFile, settingKeys());
    const auto shown = [](std::string_view value) {
        return value.empty() || value == "auto" || languageAvailable(value);
    };
    // The language first, so that what is said of the settings, the language line's too, is said in it.
    std::string code = forThisRun;
    const std::string* const setting = shell::Settings::peek("language", shown);
    if (code.empty() && setting != nullptr && !setting->empty() && *setting != "auto") code = *setting;
    if (code.empty()) code = localeChoice();
    setLanguage(code);
    shell::Settings::take(
        "language",
        [&](std::string_view value) {
            // TRANSLATORS: what is wrong with the language setting, after "key = value": the languages there are.
            return shown(value) ? std::string() : translateUtf8("auto、%s のどれでもありません", {languageList()});
        },
        // TRANSLATORS: what the game does instead of a refused language setting.
        translateUtf8("ロケールの言語で表示します"));
}

}  // namespace app::player
