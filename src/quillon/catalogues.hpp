// Where the game's gettext catalogues are, and the languages they offer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// The text domain: a catalogue is <folder>/<language>/LC_MESSAGES/fukami.mo.
inline constexpr const char* textDomain = "fukami";
// The language the texts are written in: it needs no catalogue.
inline constexpr std::string_view sourceLanguage = "ja";

// "locale" beside the program in a build tree, else the installed share/locale seen from the
// program's folder (FUKAMI_CATALOGUES_FROM_PROGRAM, relative or absolute), so that an installed tree
// may move as a whole; empty when neither is there. Found once, unless set.
const std::string& catalogueFolder();
void setCatalogueFolder(const std::string& folder);

// Whether code can be shown: the source language, or a catalogue of it in the catalogue folder.
bool languageAvailable(std::string_view code);
// Every language that can be shown, the source language first, the others in alphabetical order.
std::vector<std::string> availableLanguages();

}  // namespace quillon
