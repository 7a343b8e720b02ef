// The words of the best runs a player reads, from the catalogue: mode names, places, the end
// screen's line and the table screen's texts.
#pragma once

#include <string_view>

#include "app/bestruns/bestruns.hpp"
#include "quillon/language.hpp"

namespace app::bestruns {

// "normal mode" ... in the player's language.
std::u16string_view modeTitle(Mode mode);
// "1st" ... for a 0-based place.
std::u16string_view placeWord(int place);

extern const quillon::Translated newBestLine;      // {mode} and {place} in it
extern const quillon::Translated bestRunsTitle;
extern const quillon::Translated bestRunsKeys;     // the table screen's keys
extern const quillon::Translated bestRunsHint;     // the title screen's key for the table
extern const quillon::Translated noRunsYet;
extern const quillon::Translated notWatchable;

}  // namespace app::bestruns
