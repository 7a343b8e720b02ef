// The C library's gettext, pointed at one catalogue.
#include "util/catalogue.hpp"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "util/exception.hpp"
#include "util/mofile.hpp"

// The C library's count of loaded catalogues: gettext keeps the translations it has looked up
// until it changes, so a change of LANGUAGE counts as one (as the gettext manual advises).
#ifndef __EMSCRIPTEN__
extern "C" int _nl_msg_cat_cntr;
#endif

namespace util {

#ifdef __EMSCRIPTEN__
namespace {

MoFile browserCatalogue;
std::string browserDomain;

}  // namespace
#endif

bool catalogueExists(const std::string& folder, const std::string& language, const char* domain) {
    std::error_code error;
    return std::filesystem::is_regular_file(
        std::filesystem::path(folder) / language / "LC_MESSAGES" / (std::string(domain) + ".mo"), error);
}

void openCatalogue(const char* domain, const std::string& folder, const std::string& language) {
#ifdef __EMSCRIPTEN__
    // The browser build's C library has no working gettext: the catalogue is read here.
    browserCatalogue = MoFile((std::filesystem::path(folder) / language / "LC_MESSAGES" / (std::string(domain) + ".mo")).string());
    browserDomain = domain;
    return;
#endif
    const char* locale = nullptr;
    for (const char* name : {"C.UTF-8", "C.utf8", ""}) {
        locale = std::setlocale(LC_MESSAGES, name);
        if (locale != nullptr && std::strcmp(locale, "C") != 0 && std::strcmp(locale, "POSIX") != 0) break;
        locale = nullptr;
    }
    UTIL_ENFORCE_MSG(locale != nullptr, "no locale but \"C\" can be set (C.UTF-8 is missing), so gettext shows no "
                                        "translation; language " + language + " is not available");
    setenv("LANGUAGE", language.c_str(), 1);
    bindtextdomain(domain, folder.c_str());
    bind_textdomain_codeset(domain, "UTF-8");
#ifndef __EMSCRIPTEN__
    ++_nl_msg_cat_cntr;
#endif
}

const char* catalogueText(const char* domain, const char* msgid) {
#ifdef __EMSCRIPTEN__
    const char* const found = browserDomain == domain ? browserCatalogue.find(msgid) : nullptr;
    return found != nullptr ? found : msgid;
#else
    return dgettext(domain, msgid);
#endif
}

}  // namespace util
