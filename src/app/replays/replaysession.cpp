// The replay step of the frame loop: playback first, so that the recorder copies what it wrote.
#include "app/replays/replaysession.hpp"

#include "app/replays/screenshotframe.hpp"
#include "quillon/sortie/flow.hpp"

namespace app::replays {

void replayStep(GameState& game) {
    if (playingRecording()) watchStep(game);
    if (recordingGames()) recordStep(game);
}

void replayAfterDraw() {
    screenshotAfterDraw(playingRecording() ? playedFrames() : recordingGames() ? recordedFrames() : 0);
}

void abandonGame(GameState& game) {
    if (playingRecording()) {
        stopWatching(game);
        return;
    }
    if (recordingGames()) keepGameInProgress(game);
    sortie::resetGame(game);
}

void endReplays(GameState& game) {
    if (recordingGames()) keepGameInProgress(game);
}

}  // namespace app::replays
