// Every game recorded as it is played, from reset to reset, and kept in the replay folder when it ends.
#pragma once

#include <cstdint>
#include <string>

#include "app/keepbest.hpp"
#include "app/names.hpp"

namespace app {

// The table a game's run enters: endless, easy or normal.
Mode modeOf(const GameState& game);

// From now on every game is recorded and kept in folder when it ends (keepReplay).
void recordGames(const std::string& folder);
// From now on every recorded game that left the title enters its mode's best-runs table in files
// when it ranks there (keepBestRun). Games watched are not recorded, so they never enter.
void keepBestRuns(const BestRunFiles& files);
// Whether the games played now are being recorded (not while a recording is watched).
bool recordingGames();
void setRecordingGames(bool on);

// After the frame's input is complete, before its update: copies it into the game's recording. A
// reset (frame 0 after an update) ends the game before it and begins the next.
void recordStep(const GameState& game);
// The game in progress ends here and is kept; the next recorded frame begins a new one.
void keepGameInProgress(const GameState& game);
// Frames recorded of the present game.
std::uint32_t recordedFrames();

}  // namespace app
