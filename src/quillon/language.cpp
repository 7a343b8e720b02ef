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

std::string translateUtf8(const char* msgid, const std::initializer_list<std::string_view> values) {
    const std::string text = translateUtf8(msgid);
    std::string filled;
    auto value = values.begin();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t mark = text.find("%s", at);
        filled.append(text, at, mark == std::string::npos ? std::string::npos : mark - at);
        if (mark == std::string::npos) break;
        if (value != values.end()) filled.append(*value++);
        at = mark + 2;
    }
    return filled;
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
