// The locale's language: the variables gettext reads, in gettext's order, and what a reader without a
// catalogue of their own gets.
#include "quillon/localelanguage.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Environment = std::map<std::string, std::string>;

std::string languageFor(const Environment& environment) {
    return quillon::localeLanguage(
        [&environment](const char* name) -> const char* {
            const auto found = environment.find(name);
            return found == environment.end() ? nullptr : found->second.c_str();
        },
        [](std::string_view code) { return code == "ja" || code == "en"; });
}

TEST(LocaleLanguage, FollowsTheVariablesGettextReads) {
    struct Case {
        Environment environment;
        const char* language;
    };
    const Case cases[] = {
        {{}, "ja"},
        {{{"LANG", "C"}}, "ja"},
        {{{"LANG", "POSIX"}}, "ja"},
        {{{"LANG", "C.UTF-8"}}, "ja"},
        {{{"LANG", ""}}, "ja"},
        {{{"LANG", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANG", "en_US.UTF-8"}}, "en"},
        {{{"LANG", "en_GB"}}, "en"},
        // A language without a catalogue: English rather than Japanese.
        {{{"LANG", "de_DE.UTF-8"}}, "en"},
        {{{"LANG", "fr_FR.UTF-8@euro"}}, "en"},
        // LC_ALL before LC_MESSAGES before LANG.
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ja"},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, "en"},
        {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, "ja"},
        {{{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, "en"},
        // LANGUAGE first, its first language with a catalogue; also under the C locale.
        {{{"LANGUAGE", "en"}}, "en"},
        {{{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}}, "en"},
        {{{"LANGUAGE", "en"}, {"LANG", "ja_JP.UTF-8"}}, "en"},
        {{{"LANGUAGE", "de:en_GB:ja"}, {"LANG", "ja_JP.UTF-8"}}, "en"},
        {{{"LANGUAGE", "ja:en"}, {"LANG", "en_US.UTF-8"}}, "ja"},
        {{{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, "en"},
        // None of LANGUAGE's languages has a catalogue: the locale's, as gettext falls back to it.
        {{{"LANGUAGE", "de"}, {"LANG", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANGUAGE", "de:fr"}, {"LANG", "C.UTF-8"}}, "en"},
        {{{"LANGUAGE", "C"}, {"LANG", "en_US.UTF-8"}}, "ja"},
    };
    for (const Case& c : cases) {
        std::string description;
        for (const auto& [name, value] : c.environment) description += name + "=" + value + " ";
        EXPECT_EQ(languageFor(c.environment), c.language) << description;
    }
}

TEST(LocaleLanguage, WithoutAnEnglishCatalogueAnUnknownLanguageGetsTheSourceLanguage) {
    const auto onlySource = [](std::string_view code) { return code == "ja"; };
    const auto german = [](const char* name) -> const char* {
        return std::string(name) == "LANG" ? "de_DE.UTF-8" : nullptr;
    };
    EXPECT_EQ(quillon::localeLanguage(german, onlySource), "ja");
}

}  // namespace
