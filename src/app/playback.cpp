// Playing a recording back: its game started as it began, its input written frame by frame.
#include "app/playback.hpp"

#include <SDL/SDL_keysym.h>

#include <memory>

#include "app/recording.hpp"
#include "app/replaygame.hpp"
#include "app/replaymark.hpp"
#include "app/screenshotframe.hpp"
#include "quillon/gamemain.hpp"
#include "quillon/replay/recorder.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/gameinputs.hpp"
#include "quillon/window.hpp"
#include "util/keyboard.hpp"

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
    watching.playback = std::make_unique<replay::Playback>(gameInputs, played);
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
    if (util::Keyboard::keys[SDLK_ESCAPE].pressedThisFrame() || !watching.playback->next(recorded)) {
        stopWatching(game);
        return;
    }
    input::applyInput(gameInputs, recorded, windowScale);
    const replay::Recording& played = watching.playback->recording();
    if (watching.exitAtEnd && watching.playback->played() == played.wholeFrames) GameMain::requestStop();
}

std::uint32_t playedFrames() { return watching.playback ? watching.playback->played() : 0; }

}  // namespace app
