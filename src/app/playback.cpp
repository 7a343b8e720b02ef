// Playing a recording back: its game started as it began, its input written frame by frame.
#include "app/playback.hpp"

#include <memory>

#include "app/escape.hpp"
#include "app/recording.hpp"
#include "app/replaygame.hpp"
#include "app/replaymark.hpp"
#include "app/screenshotframe.hpp"
#include "quillon/gamemain.hpp"
#include "quillon/replay/recorder.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/controls.hpp"

namespace app {

using namespace quillon;
using namespace quillon::sortie;

namespace {

struct Watching {
    std::unique_ptr<replay::Playback> playback;
    bool exitAtEnd = false;
    bool started = false;
} watching;

}  // namespace

void playRecording(const replay::Recording& played, const bool exitAtEnd, const std::string& folder) {
    recordGames(folder);
    setRecordingGames(false);
    watching.playback = std::make_unique<replay::Playback>(controls::recorded, played);
    watching.exitAtEnd = exitAtEnd;
    watching.started = false;
}

bool playingRecording() { return watching.playback != nullptr; }

void stopWatching(GameState& game) {
    endRecordedGame();
    showReplayMark(false);
    const bool exitAtEnd = watching.exitAtEnd;
    watching.playback.reset();
    if (exitAtEnd) {
        GameMain::requestStop();
        return;
    }
    resetGame(game);
    setRecordingGames(true);
}

void watchStep(GameState& game) {
    if (!watching.started) {
        startRecordedGame(game, watching.playback->recording().header);
        gameBegun();
        showReplayMark(true);
        watching.started = true;
    }
    replay::InputRecord recorded;
    const bool stopped = controls::pressedNow(controls::back) && escapeTakerThisFrame() == EscapeTaker::watching;
    if (stopped || !watching.playback->next(recorded)) {
        stopWatching(game);
        return;
    }
    input::applyInput(controls::recorded, recorded);
    const replay::Recording& played = watching.playback->recording();
    if (watching.exitAtEnd && watching.playback->played() == played.wholeFrames) GameMain::requestStop();
}

std::uint32_t playedFrames() { return watching.playback ? watching.playback->played() : 0; }

}  // namespace app
