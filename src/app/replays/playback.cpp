// Playing a recording back: its game started as it began, its input written frame by frame.
#include "app/replays/playback.hpp"

#include <memory>

#include "app/replays/recording.hpp"
#include "app/replays/replaygame.hpp"
#include "app/replays/screenshotframe.hpp"
#include "quillon/gamemain.hpp"
#include "quillon/hudmark.hpp"
#include "quillon/replay/recorder.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/state.hpp"

namespace app::replays {

using namespace quillon;
using namespace quillon::sortie;

namespace {

// "REPLAY" at the top right while a recording plays.
constexpr HudMark replayMark{sortie::slot::replayMark, 540, 32, 24, BasePoint::leftTop};

// Holds the one playback in progress, which watchStep feeds to the game a frame per call. Starting
// only fills this state; the first watchStep starts the recorded game, and later calls apply input
// until the recording runs out or a stop is requested. stopWatching then hands control to back,
// ends the program or resets to a fresh game, in that order of preference. A non-null playback is
// what marks watching as on.
struct Watching {
    std::unique_ptr<replay::Playback> playback;
    void (*back)(GameState& game) = nullptr;
    bool exitAtEnd = false;
    bool started = false;
    bool stopRequested = false;
} watching;

}  // namespace

namespace {

void startWatching(const replay::Recording& played, void (*const back)(GameState& game), const bool exitAtEnd) {
    setRecordingGames(false);
    watching.playback = std::make_unique<replay::Playback>(controls::recorded, played);
    watching.back = back;
    watching.exitAtEnd = exitAtEnd;
    watching.started = false;
    watching.stopRequested = false;
}

}  // namespace

void playRecording(const replay::Recording& played, const bool exitAtEnd, const std::string& folder) {
    // Has to come before startWatching, which switches recording off for the time of the playback.
    recordGames(folder);
    startWatching(played, nullptr, exitAtEnd);
}

void playBetween(const replay::Recording& played, void (*const back)(GameState& game)) {
    startWatching(played, back, false);
}

bool playingRecording() { return watching.playback != nullptr; }

void stopWatching(GameState& game) {
    endRecordedGame();
    hideHudMark(replayMark);
    // Both are copied out before back is called, as back may start another playback and so
    // overwrite watching.
    const bool exitAtEnd = watching.exitAtEnd;
    const auto back = watching.back;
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
    // Recording resumes only on this path; after back or a requested exit it is left off here.
    setRecordingGames(true);
}

void watchStep(GameState& game) {
    if (!watching.started) {
        startRecordedGame(game, watching.playback->recording().header);
        gameBegun();
        showHudMark(replayMark, u"REPLAY");
        watching.started = true;
    }
    replay::InputRecord recorded;
    if (watching.stopRequested || !watching.playback->next(recorded)) {
        stopWatching(game);
        return;
    }
    input::applyInput(controls::recorded, recorded);
    const replay::Recording& played = watching.playback->recording();
    // With 600 whole frames, the stop is requested in the step that applies the 600th input,
    // without waiting for a further step to find the recording at its end.
    if (watching.exitAtEnd && watching.playback->played() == played.wholeFrames) GameMain::requestStop();
}

// Takes effect in the next watchStep, before another input is taken; passing false until then
// withdraws it.
void stopAtNextStep(const bool stop) { watching.stopRequested = stop; }

std::uint32_t playedFrames() { return watching.playback ? watching.playback->played() : 0; }

}  // namespace app::replays
