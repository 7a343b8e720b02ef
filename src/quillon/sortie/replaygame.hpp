// A game started the way a recording began: the same record, generator seed and starting screen.
#pragma once

#include "quillon/replay/replayfile.hpp"
#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

// Header flag beside clearOnRecord and incomplete: the game began with the Esc that left the
// previous game's end screen, and its first frame is that one (whose update resets the game after
// the end screen's step, then runs the rest of the frame on the fresh game).
inline constexpr std::uint16_t entersFromEndScreen = 4;

// Refuses a recording of another game logic, naming both versions (ReplayFileError).
void checkLogicVersion(const replay::ReplayHeader& header);

// Resets game as the recording's first frame found it, with the record replaced by the recorded one
// (replaceRecord) until endRecordedGame.
void startRecordedGame(GameState& game, const replay::ReplayHeader& header);
void endRecordedGame();

}  // namespace quillon::sortie
