// The frame loop's replay step: every game recorded as it is played, or a recording played back;
// recording.hpp and playback.hpp hold the two, screenshotframe.hpp the --screenshot frame.
#pragma once

#include "app/names.hpp"
#include "app/replays/playback.hpp"
#include "app/replays/recording.hpp"

namespace app::replays {

// After the frame's input sampling, before its update: the recording's input written over the
// frame's, then the frame's input copied into the game's recording.
void replayStep(GameState& game);

// After the frame's draw step: the --screenshot picture, when this is its frame.
void replayAfterDraw();

// The pause screen's T: the game in progress ends here and is kept, or the recording being played
// stops; then the title screen, or with --exit-at-end the program's end.
void abandonGame(GameState& game);

// After the frame loop: the game in progress ends with the program and is kept.
void endReplays(GameState& game);

}  // namespace app::replays
