// The locale's language, as gettext would look for its catalogue.
#include "quillon/localelanguage.hpp"

#include "quillon/catalogues.hpp"

namespace quillon {

namespace {

// Turns the locale variables into one language code, taking the environment and the list of
// available languages as functions. LANGUAGE is tried entry by entry, then a single locale
// variable, and the fallback or source language answers when neither decides. An empty variable
// counts as unset throughout, so an empty LC_ALL lets LC_MESSAGES speak.
const char* valueOf(const EnvironmentLookup& environment, const char* name) {
    const char* const value = environment(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

bool untranslated(std::string_view locale) {
    // The dot keeps "C.UTF-8" apart from codes that merely begin with the same letter.
    return locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.";
}

// "de_DE.UTF-8@euro" -> "de".
std::string_view languageOf(std::string_view locale) { return locale.substr(0, locale.find_first_of("_.@")); }

}  // namespace

std::string localeLanguage(const EnvironmentLookup& environment, const LanguageCheck& available) {
    bool named = false;  // a language other than C was asked for
    // True ends the search with result filled in. An empty entry, as in "de::fr", is passed over
    // without counting as a named language.
    const auto wants = [&](std::string_view locale, std::string& result) {
        if (locale.empty()) return false;
        if (untranslated(locale)) {
            result = sourceLanguage;
            return true;
        }
        named = true;
        const std::string_view code = languageOf(locale);
        if (!available(code)) return false;
        result = code;
        return true;
    };
    std::string result;
    if (const char* list = valueOf(environment, "LANGUAGE")) {
        // With "xx:de_DE:fr" and no catalogue for xx, xx sets named and is passed over, then de_DE
        // is cut to de and returned if available. A C entry ends the search at once.
        for (std::string_view rest = list; !rest.empty();) {
            const std::size_t colon = rest.find(':');
            if (wants(rest.substr(0, colon), result)) return result;
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    const char* locale = valueOf(environment, "LC_ALL");
    if (locale == nullptr) locale = valueOf(environment, "LC_MESSAGES");
    if (locale == nullptr) locale = valueOf(environment, "LANG");
    // C is kept from wants here so that languages named in LANGUAGE but not available still lead
    // to the fallback below.
    if (locale != nullptr && !untranslated(locale) && wants(locale, result)) return result;
    if (named && available(fallbackLanguage)) return std::string(fallbackLanguage);
    return std::string(sourceLanguage);
}

}  // namespace quillon
