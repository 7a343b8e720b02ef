// The catalogues the build compiled from po/, for tests that show the game in another language.
#pragma once

#include <string>

namespace testsupport {

// locale/ beside the program the build made ($QUILLON_BINARY): <folder>/<language>/LC_MESSAGES.
std::string builtCatalogueFolder();

// Points the game at the built catalogues and sets the language; the source language again when
// the test ends.
class LanguageForTest {
public:
    explicit LanguageForTest(const std::string& language);
    ~LanguageForTest();
    LanguageForTest(const LanguageForTest&) = delete;
    LanguageForTest& operator=(const LanguageForTest&) = delete;
};

}  // namespace testsupport
