// The present language and the texts made in it.
#include "quillon/language.hpp"

#include "quillon/catalogues.hpp"
#include "util/catalogue.hpp"
#include "util/exception.hpp"
#include "util/utf.hpp"

namespace quillon {

// Constant-initialised, so that Translated texts of any translation unit may join it while the
// program starts.
Translated* Translated::first_ = nullptr;

namespace {

std::string& present() {
    static std::string code(sourceLanguage);
    return code;
}

bool translating() { return present() != sourceLanguage; }

}  // namespace

const std::string& language() { return present(); }

void setLanguage(const std::string& code) {
    UTIL_ENFORCE_MSG(languageAvailable(code), "no catalogue of language \"" + code + "\" in \"" + catalogueFolder() + "\"");
    // The source language needs no catalogue: its texts are the msgids as they stand.
    if (code != sourceLanguage) util::openCatalogue(textDomain, catalogueFolder(), code);
    present() = code;
    for (Translated* t = Translated::first_; t != nullptr; t = t->next_) t->translate();
}

std::string translateUtf8(const char* msgid) {
    return translating() ? util::catalogueText(textDomain, msgid) : msgid;
}

Translated::Translated(const char* msgid) : msgid_(msgid), next_(first_) {
    first_ = this;
    translate();
}

Translated::~Translated() {
    for (Translated** link = &first_; *link != nullptr; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
}

void Translated::translate() { text_ = util::fromUtf8(translateUtf8(msgid_)); }

}  // namespace quillon
