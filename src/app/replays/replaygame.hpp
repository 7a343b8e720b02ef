// A game started the way a recording began: the same record, generator seed and starting screen.
#pragma once

#include "quillon/replay/replayfile.hpp"
#include "quillon/sortie/state.hpp"

#include "app/names.hpp"

namespace app::replays {

// Refuses a recording of a game logic this program does not play (older than oldestLogicVersion or
// newer than its own), naming both versions (ReplayFileError).
void checkLogicVersion(const replay::ReplayHeader& header);

// Resets game as the recording's first frame found it: a game that continues the previous one (the
// header's continuesPrevious) began with the Esc that left an end screen, whose update resets the
// game in the end screen's step and runs the rest of the frame on the fresh game. So it starts on an
// end screen. The record is replaced by the recorded one (replaceRecord), and the arrival grace
// assist by the recorded one, and the game's trigonometry by that of the recorded logic version, until
// endRecordedGame puts the player's back.
void startRecordedGame(GameState& game, const replay::ReplayHeader& header);
void endRecordedGame();

}  // namespace app::replays
