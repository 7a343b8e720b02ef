// The frame loop's replay step: a recorder that follows the games from reset to reset, and playback.
#include "app/replaysession.hpp"

#include <iostream>
#include <memory>

#include "quillon/benris.hpp"
#include "quillon/gamemain.hpp"
#include "quillon/replay/recorder.hpp"
#include "quillon/shell/screenshot.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/logicversion.hpp"
#include "app/escape.hpp"
#include "app/replayfolder.hpp"
#include "app/replaygame.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/system/variables.hpp"

namespace app {

using namespace quillon;
using namespace quillon::sortie;

namespace {

struct Live {
    std::unique_ptr<replay::Recorder> recorder;  // its buffer is reserved once, at the first game
    replay::InputRecord lastInput;               // the last frame's, kept or not
    std::string folder;
    replay::ReplayHeader header;
    // The floor and score before the last frame's update: where a game that the last frame left
    // ended.
    std::int32_t floorBefore = 0;
    std::int32_t scoreBefore = 0;
    bool on = false;
} live;

struct Screenshot {
    std::uint32_t frame = 0;  // 0: none
    std::string path;
    std::uint32_t gamesBegun = 0;
} screenshot;

struct Watching {
    std::unique_ptr<replay::Playback> playback;
    bool exitAtEnd = false;
    bool started = false;
} watching;

void keepGame(std::int32_t floor, std::int32_t score) {
    replay::Recorder& recorder = *live.recorder;
    if (recorder.frames() == 0) return;
    replay::ReplayHeader header = live.header;
    header.frameCount = recorder.frames();
    if (recorder.incomplete()) header.flags |= replay::ReplayHeader::incomplete;
    keepReplay(live.folder, replay::encodeReplay(header, recorder.steps()), floor, score);
}

// A new game's recording, right after its reset and before its first update. The program-wide
// generator gets a seed of its own drawing for every game, so that the game can be replayed.
void beginGame(const GameState& game, std::uint16_t flags) {
    Generator& generator = defaultGenerator();
    live.header = replay::ReplayHeader();
    live.header.logicVersion = logicVersion;
    live.header.seed = generator.current();
    live.header.flags = static_cast<std::uint16_t>(flags | (game.cleared ? replay::ReplayHeader::clearOnRecord : 0));
    generator.seed(live.header.seed);
    live.recorder->begin();
    ++screenshot.gamesBegun;
}

void addFrame(const replay::InputRecord& input) {
    if (!live.recorder->add(input)) {
        std::cerr << "fukami: warning: the recording is full after " << live.recorder->frames()
                  << " frames; the rest of this game is not recorded" << std::endl;
    }
}

void recordStep(GameState& game) {
    replay::Recorder& recorder = *live.recorder;
    const replay::InputRecord input = input::captureInput(controls::recorded);
    // Only a reset leaves the frame counter at 0 after an update: at start, or the end screen's Esc,
    // whose frame goes on on the fresh game and so begins the next recording.
    if (game.frame == 0) {
        if (recorder.frames() == 0) {
            beginGame(game, 0);
        } else {
            const replay::InputRecord escFrame = live.lastInput;
            recorder.dropLastFrame();
            keepGame(live.floorBefore, live.scoreBefore);
            beginGame(game, replay::ReplayHeader::continuesPrevious);
            addFrame(escFrame);
        }
    }
    live.floorBefore = game.floor;
    live.scoreBefore = intVar(CommonSlot::score);
    live.lastInput = input;
    addFrame(input);
}

void showReplayMark(bool shown) {
    if (!shown) {
        system::variables.actor[slot::replayMark].died = true;
        return;
    }
    system::Actor& mark = createText(slot::replayMark, u"REPLAY");
    mark.scale.x = 24;
    mark.scale.y = 24;
    mark.position.x = 540;
    mark.position.y = 32;
}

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
    live.on = true;
}

void watchStep(GameState& game) {
    if (!watching.started) {
        startRecordedGame(game, watching.playback->recording().header);
        ++screenshot.gamesBegun;
        showReplayMark(true);
        watching.started = true;
    }
    replay::InputRecord input;
    const bool stopped = controls::pressedNow(controls::back) && escapeTakerThisFrame() == EscapeTaker::watching;
    if (stopped || !watching.playback->next(input)) {
        stopWatching(game);
        return;
    }
    input::applyInput(controls::recorded, input);
    const replay::Recording& played = watching.playback->recording();
    if (watching.exitAtEnd && watching.playback->played() == played.wholeFrames) GameMain::requestStop();
}

}  // namespace

void recordGames(const std::string& folder) {
    if (!live.recorder) live.recorder = std::make_unique<replay::Recorder>(controls::recorded);
    live.folder = folder;
    live.recorder->begin();
    live.on = true;
}

void playRecording(const replay::Recording& played, const bool exitAtEnd, const std::string& folder) {
    recordGames(folder);
    live.on = false;
    watching.playback = std::make_unique<replay::Playback>(controls::recorded, played);
    watching.exitAtEnd = exitAtEnd;
    watching.started = false;
}

void replayStep(GameState& game) {
    if (watching.playback) watchStep(game);
    if (live.on) recordStep(game);
}

void screenshotAt(const std::uint32_t frame, const std::string& path) {
    screenshot.frame = frame;
    screenshot.path = path;
}

void replayAfterDraw() {
    if (screenshot.frame == 0 || screenshot.gamesBegun != 1) return;
    const std::uint32_t frames = watching.playback ? watching.playback->played()
                                 : live.on         ? live.recorder->frames()
                                                   : 0;
    if (frames != screenshot.frame) return;
    shell::saveScreenshot(screenshot.path);
    screenshot.frame = 0;
}

bool playingRecording() { return watching.playback != nullptr; }

void abandonGame(GameState& game) {
    if (watching.playback) {
        stopWatching(game);
        return;
    }
    if (live.on) {
        keepGame(game.floor, intVar(CommonSlot::score));
        // The next recorded frame finds the fresh game at frame 0 with nothing recorded: a new game.
        live.recorder->begin();
    }
    resetGame(game);
}

void endReplays(GameState& game) {
    if (live.on) keepGame(game.floor, intVar(CommonSlot::score));
}

}  // namespace app
