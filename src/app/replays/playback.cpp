// Playing a recording back: its game started as it began, its input written frame by frame.
#include "app/replays/playback.hpp"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <memory>

#include "app/replays/recording.hpp"
#include "app/replays/replaygame.hpp"
#include "app/replays/screenshotframe.hpp"
#include "quillon/gamemain.hpp"
#include "quillon/hudmark.hpp"
#include "quillon/replay/recorder.hpp"
#include "quillon/shell/volume.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/state.hpp"
#include "util/mouse.hpp"

namespace app::replays {

using namespace quillon;
using namespace quillon::sortie;

namespace {

// "REPLAY" at the right while a recording plays: under the mute icon's corner, clear of the title's
// instructions at the bottom and the badges at the top.
constexpr HudMark replayMark{sortie::slot::replayMark, sortie::freeHudCornerX, sortie::freeHudCornerY - 40, 24,
                             BasePoint::rightTop};

struct Watching {
    std::unique_ptr<replay::Playback> playback;
    void (*back)(GameState& game) = nullptr;
    void (*afterwards)() = nullptr;
    bool exitAtEnd = false;
    bool fromFirstFloor = false;
    bool started = false;
    bool stopRequested = false;
} watching;

}  // namespace

namespace {

void startWatching(const replay::Recording& played, void (*const back)(GameState& game), const bool exitAtEnd,
                   const bool fromFirstFloor) {
    setRecordingGames(false);
    watching.playback = std::make_unique<replay::Playback>(controls::recorded, played);
    watching.back = back;
    watching.exitAtEnd = exitAtEnd;
    watching.fromFirstFloor = fromFirstFloor;
    watching.started = false;
    watching.stopRequested = false;
    watching.afterwards = nullptr;
}

}  // namespace

void playRecording(const replay::Recording& played, const bool exitAtEnd, const std::string& folder,
                   void (*const afterwards)(), const bool fromFirstFloor) {
    recordGames(folder);
    startWatching(played, nullptr, exitAtEnd, fromFirstFloor);
    watching.afterwards = afterwards;
}

void playBetween(const replay::Recording& played, void (*const back)(GameState& game)) {
    startWatching(played, back, false, true);
}

bool playingRecording() { return watching.playback != nullptr; }

void stopWatching(GameState& game) {
    endRecordedGame();
    // The crosshair back at the player's mouse, not where the recording left it.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_GetMouseState(&util::Mouse::x, &util::Mouse::y);
    hideHudMark(replayMark);
    const bool exitAtEnd = watching.exitAtEnd;
    const auto back = watching.back;
    const auto afterwards = watching.afterwards;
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
    if (afterwards != nullptr) afterwards();
}

namespace {

// The recording's frames on the title, updated as --verify does, without a picture or a sound, until
// the game is on its first floor; the recording's last frame is always left to the loop, which ends
// the watching as it ends any other.
void skipTitle(GameState& game) {
    Mix_Volume(-1, 0);
    replay::InputRecord recorded;
    while (game.floor == 0 && watching.playback->played() + 1 < watching.playback->recording().wholeFrames) {
        if (!watching.playback->next(recorded)) break;
        input::applyInput(controls::recorded, recorded);
        updateGame(game);
    }
    Mix_HaltChannel(-1);
    shell::Volume::apply();
}

}  // namespace

void watchStep(GameState& game) {
    if (!watching.started) {
        startRecordedGame(game, watching.playback->recording().header);
        gameBegun();
        if (watching.fromFirstFloor) skipTitle(game);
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
    if (watching.exitAtEnd && watching.playback->played() == played.wholeFrames) GameMain::requestStop();
}

void stopAtNextStep(const bool stop) { watching.stopRequested = stop; }

std::uint32_t playedFrames() { return watching.playback ? watching.playback->played() : 0; }

}  // namespace app::replays
