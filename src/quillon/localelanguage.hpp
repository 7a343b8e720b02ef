// Which language the locale asks for, read from the environment the way gettext reads it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quillon {

// The language shown to a reader whose own language has no catalogue.
inline constexpr std::string_view fallbackLanguage = "en";

// The value of an environment variable, null when unset (std::getenv in the program).
using EnvironmentLookup = std::function<const char*(const char*)>;
// Whether a language can be shown (languageAvailable in the program).
using LanguageCheck = std::function<bool(std::string_view)>;

// The language for the setting "auto": the first available one of the list in LANGUAGE, else the
// language of the locale of messages (LC_ALL, else LC_MESSAGES, else LANG), as gettext searches
// for a catalogue. C and POSIX (or nothing set) mean the untranslated texts, the source language. A
// reader who names only languages without a catalogue gets the fallback language, English, rather
// than texts in a script they may not read. Unlike gettext, LANGUAGE counts under the C locale too:
// gettext ignores it there because C promises ASCII output, and the game draws its own glyphs.
std::string localeLanguage(const EnvironmentLookup& environment, const LanguageCheck& available);

}  // namespace quillon
