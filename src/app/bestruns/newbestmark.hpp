// "new best: 3rd in normal mode" on the end screen of a run that enters its mode's table.
#pragma once

#include "app/bestruns/bestruns.hpp"

namespace app::bestruns {

// A text actor in its own slot, clear of the end screen's floor and score lines; place is 0-based.
void showNewBest(Mode mode, int place);
void hideNewBest();

}  // namespace app::bestruns
