// The best-runs table over the title screen: H (or the pad's scores button) opens it, left and right
// switch the mode, up and down choose a run, Enter (a click, the pad's A) watches it, Esc closes it.
#pragma once

#include <string>

#include "app/bestruns/keepbest.hpp"
#include "app/names.hpp"

namespace app::bestruns {

// The tables in files are offered on the title screen; a run watched from them is played as
// --replay plays a recording, and the games after it are recorded again into replayFolder.
void offerBestRuns(const BestRunFiles& files, const std::string& replayFolder);

// After the shell's controls step: opens, steers or closes the table. True while it is open: the
// frame is held, so that neither the game nor its recording sees the keys that steer it.
bool bestRunScreenStep();
bool bestRunScreenOpen();

// Over the scene: the table, while it is on top.
void drawBestRunScreen();
// Over the title screen: the line naming the table's key, when the table is offered.
void drawBestRunsHint();

}  // namespace app::bestruns
