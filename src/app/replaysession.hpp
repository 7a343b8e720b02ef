// The frame loop's replay step: every game recorded as it is played, or a recording played back.
#pragma once

#include <cstdint>
#include <string>

#include "quillon/replay/replayfile.hpp"
#include "quillon/sortie/state.hpp"

#include "app/names.hpp"

namespace app {

// From now on every game is recorded and kept in folder when it ends (keepReplay).
void recordGames(const std::string& folder);

// The next frames play recording (already checked, logic version included) in place of the
// player's keys and buttons; Esc stops it. At its end the game returns to the title screen and is
// recorded again into folder, or with exitAtEnd the program stops.
void playRecording(const replay::Recording& recording, bool exitAtEnd, const std::string& folder);

// After the frame's input sampling, before its update: copies the input into the recording, or
// writes the recording's input over it.
void replayStep(GameState& game);

// The window's picture after the given frame of the first game, recorded or played back, is written
// to path (saveScreenshot): the same frame of two runs can be compared.
void screenshotAt(std::uint32_t frame, const std::string& path);

// After the frame's draw step: the screenshot, when this is its frame.
void replayAfterDraw();

// Whether a recording is being played back.
bool playingRecording();

// The pause screen's T: the game in progress ends here and is kept, or the recording being played
// stops; then the title screen, or with --exit-at-end the program's end.
void abandonGame(GameState& game);

// After the frame loop: the game in progress ends with the program and is kept.
void endReplays(GameState& game);

}  // namespace app
