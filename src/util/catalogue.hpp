// Texts of one gettext text domain in a language of the program's choosing, whatever locales the
// machine has: the C library's gettext reads <folder>/<language>/LC_MESSAGES/<domain>.mo.
#pragma once

#include <string>

namespace util {

// Whether <folder>/<language>/LC_MESSAGES/<domain>.mo exists.
bool catalogueExists(const std::string& folder, const std::string& language, const char* domain);

// Makes catalogueText answer from language's catalogue of domain in folder, in UTF-8. gettext
// translates only under a locale of messages other than "C" and takes the language from LANGUAGE
// before that locale; so the locale of messages becomes C.UTF-8, present on every glibc system
// whether or not any other locale is generated (the user's own when it is missing), and LANGUAGE
// names the language. Only LC_MESSAGES changes: numbers and the rest keep the "C" locale. Throws
// when no locale but "C" could be set: gettext would then never translate.
void openCatalogue(const char* domain, const std::string& folder, const std::string& language);

// msgid's translation in the open catalogue of domain; msgid itself when it has none.
const char* catalogueText(const char* domain, const char* msgid);

}  // namespace util
