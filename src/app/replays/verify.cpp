// Runs a recording through the game logic alone and sums up where it ended.
#include "app/replays/verify.hpp"

#include <cinttypes>
#include <cstdio>

#include "quillon/replay/recorder.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/controls.hpp"
#include "app/replays/replaygame.hpp"
#include "quillon/sortie/statehash.hpp"

namespace app::replays {

using namespace quillon;
using namespace quillon::sortie;

VerifyResult verifyRecording(const replay::Recording& recording) {
    // Throws before startRecordedGame replaces the record, the arrival grace and the logic
    // version, so a refused recording leaves them untouched.
    checkLogicVersion(recording.header);
    GameState& game = gameState();
    startRecordedGame(game, recording.header);
    replay::Playback playback(controls::recorded, recording);
    replay::InputRecord input;
    while (playback.next(input)) {
        // The input must be in place before the update that reads it, one record to each update,
        // as when the frame was recorded.
        input::applyInput(controls::recorded, input);
        updateGame(game);
    }
    endRecordedGame();
    return {playback.played(), game.floor, intVar(CommonSlot::score), hashState(game)};
}

std::string describe(const VerifyResult& result) {
    // The longest line, with ten-digit frames and two eleven-character negatives, takes 76
    // characters and fits.
    char line[96];
    std::snprintf(line, sizeof line, "frames %" PRIu32 " floor %" PRId32 " score %" PRId32 " state %016" PRIx64,
                  result.frames, result.floor, result.score, result.stateHash);
    return line;
}

}  // namespace app::replays
