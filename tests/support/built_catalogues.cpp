/*
 * Finds the compiled catalogues beside the built program and switches the game's language for as
 * long as a LanguageForTest lives.
 */
#include "support/built_catalogues.hpp"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "quillon/catalogues.hpp"
#include "quillon/language.hpp"

namespace testsupport {

std::string builtCatalogueFolder() {
    const char* const binary = std::getenv("QUILLON_BINARY");
    if (binary == nullptr) throw std::runtime_error("QUILLON_BINARY is not set");
    return (std::filesystem::path(binary).parent_path() / "locale").string();
}

LanguageForTest::LanguageForTest(const std::string& language) {
    // The folder is set before the language and stays set afterwards; the destructor restores only
    // the language.
    quillon::setCatalogueFolder(builtCatalogueFolder());
    quillon::setLanguage(language);
}

LanguageForTest::~LanguageForTest() { quillon::setLanguage(std::string(quillon::sourceLanguage)); }

}  // namespace testsupport
