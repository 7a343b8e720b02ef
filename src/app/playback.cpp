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

// Plays a recording by putting its input in place of the player's, one record a step.
// playRecording and playBetween fill this one state; watchStep then feeds the game until the
// records run out or Esc stops it. stopWatching empties the state and leaves by one of three ways:
// the back function, a stop of the main loop, or a fresh game with recording on again. A non-null
// playback is what counts as playing.
struct Watching {
    std::unique_ptr<replay::Playback> playback;
    void (*back)(GameState& game) = nullptr;
    bool exitAtEnd = false;
    bool started = false;
} watching;

}  // namespace

namespace {

void startWatching(const replay::Recording& played, void (*const back)(GameState& game), const bool exitAtEnd) {
    setRecordingGames(false);
    watching.playback = std::make_unique<replay::Playback>(controls::recorded, played);
    watching.back = back;
    watching.exitAtEnd = exitAtEnd;
    watching.started = false;
}

}  // namespace

void playRecording(const replay::Recording& played, const bool exitAtEnd, const std::string& folder) {
    recordGames(folder);
    startWatching(played, nullptr, exitAtEnd);
}

void playBetween(const replay::Recording& played, void (*const back)(GameState& game)) {
    startWatching(played, back, false);
}

bool playingRecording() { return watching.playback != nullptr; }

void stopWatching(GameState& game) {
    endRecordedGame();
    showReplayMark(false);
    const bool exitAtEnd = watching.exitAtEnd;
    const auto back = watching.back;
    // Fields are copied and the playback dropped before back runs: back may call playBetween, and
    // a reset after it would destroy the new playback.
    watching.playback.reset();
    if (back != nullptr) {
        back(game);
        return;
    }
    if (exitAtEnd) {
        GameMain::requestStop();
        return;
    }
    resetGame(game);
    setRecordingGames(true);
}

void watchStep(GameState& game) {
    // playRecording is given no GameState, so the recorded game starts here, before its first
    // record is read.
    if (!watching.started) {
        startRecordedGame(game, watching.playback->recording().header);
        gameBegun();
        showReplayMark(true);
        watching.started = true;
    }
    replay::InputRecord recorded;
    // A press that belongs to another taker, such as the options screen open over the playback,
    // does not stop it.
    const bool stopped = controls::pressedNow(controls::back) && escapeTakerThisFrame() == EscapeTaker::watching;
    if (stopped || !watching.playback->next(recorded)) {
        stopWatching(game);
        return;
    }
    input::applyInput(controls::recorded, recorded);
    const replay::Recording& played = watching.playback->recording();
    // With wholeFrames at 600, the stop is requested in the step where played() reaches 600,
    // without waiting for next() to fail.
    if (watching.exitAtEnd && watching.playback->played() == played.wholeFrames) GameMain::requestStop();
}

std::uint32_t playedFrames() { return watching.playback ? watching.playback->played() : 0; }

}  // namespace app
