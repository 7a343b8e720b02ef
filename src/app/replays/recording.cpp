// The recorder that follows the games from reset to reset.
#include "app/replays/recording.hpp"

#include <iostream>
#include <memory>
#include <vector>

#include "app/replays/replayfolder.hpp"
#include "app/replays/screenshotframe.hpp"
#include "quillon/benris.hpp"
#include "quillon/replay/recorder.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/logicversion.hpp"
#include "quillon/sortie/recordflags.hpp"
#include "quillon/sortie/state.hpp"

namespace app::replays {

using namespace quillon;
using namespace quillon::sortie;

RecordedGameHooks recordedGameHooks{};

namespace {

struct Live {
    std::unique_ptr<replay::Recorder> recorder;  // its buffer is reserved once, at the first game
    replay::InputRecord lastInput;               // the last frame's, kept or not
    std::string folder;
    replay::ReplayHeader header;
    // Before the last frame's update: where a game that the last frame left ended.
    GameOutcome before;
    bool endSeen = false;  // the present game's end screen has come
    bool on = false;
} live;

void noticeEndScreen(const GameState& game) {
    if (live.endSeen || game.floor <= 0 || !gameOver(game)) return;
    live.endSeen = true;
    if (recordedGameHooks.endScreen != nullptr) recordedGameHooks.endScreen(outcomeOf(game, live.recorder->frames()));
}

void forgetEndScreen() {
    if (live.endSeen && recordedGameHooks.endScreenGone != nullptr) recordedGameHooks.endScreenGone();
    live.endSeen = false;
}

void keepGame(GameOutcome outcome) {
    replay::Recorder& recorder = *live.recorder;
    if (recorder.frames() == 0) return;
    replay::ReplayHeader header = live.header;
    header.frameCount = recorder.frames();
    if (recorder.incomplete()) header.flags |= replay::ReplayHeader::incomplete;
    const std::vector<std::uint8_t> image = replay::encodeReplay(header, recorder.steps());
    keepReplay(live.folder, image, outcome.floor, outcome.score);
    outcome.frames = header.frameCount;
    if (recordedGameHooks.kept != nullptr) recordedGameHooks.kept(outcome, image);
}

// A new game's recording, right after its reset and before its first update. The program-wide
// generator gets a seed of its own drawing for every game, so that the game can be replayed.
void beginGame(const GameState& game, std::uint16_t flags) {
    Generator& generator = defaultGenerator();
    live.header = replay::ReplayHeader();
    live.header.logicVersion = logicVersion;
    live.header.seed = generator.current();
    live.header.flags = flags;
    live.header.gameFlags = recordFlagsOf(game);
    live.header.version = replay::versionFor(live.header);
    generator.seed(live.header.seed);
    live.recorder->begin();
    gameBegun();
}

void addFrame(const replay::InputRecord& input) {
    if (!live.recorder->add(input)) {
        std::cerr << "fukami: warning: the recording is full after " << live.recorder->frames()
                  << " frames; the rest of this game is not recorded" << std::endl;
    }
}

}  // namespace

GameOutcome outcomeOf(const GameState& game, const std::uint32_t frames) {
    return {game.floor, intVar(CommonSlot::score), gameOver(game) && game.units[0].alive, game.easyMode, game.endless,
            frames};
}

void recordGames(const std::string& folder) {
    if (!live.recorder) live.recorder = std::make_unique<replay::Recorder>(controls::recorded);
    live.folder = folder;
    live.recorder->begin();
    live.on = true;
}

bool recordingGames() { return live.on; }

void setRecordingGames(const bool on) { live.on = on; }

void recordStep(const GameState& game) {
    replay::Recorder& recorder = *live.recorder;
    const replay::InputRecord input = input::captureInput(controls::recorded);
    // Only a reset leaves the frame counter at 0 after an update: at start, or the end screen's Esc,
    // whose frame goes on on the fresh game and so begins the next recording.
    if (game.frame == 0) {
        forgetEndScreen();
        if (recorder.frames() == 0) {
            beginGame(game, 0);
        } else {
            const replay::InputRecord escFrame = live.lastInput;
            recorder.dropLastFrame();
            keepGame(live.before);
            beginGame(game, replay::ReplayHeader::continuesPrevious);
            addFrame(escFrame);
        }
    }
    live.before = outcomeOf(game, 0);
    live.lastInput = input;
    addFrame(input);
    noticeEndScreen(game);
}

void keepGameInProgress(const GameState& game) {
    keepGame(outcomeOf(game, 0));
    forgetEndScreen();
    // The next recorded frame finds the fresh game at frame 0 with nothing recorded: a new game.
    live.recorder->begin();
}

std::uint32_t recordedFrames() { return live.recorder ? live.recorder->frames() : 0; }

}  // namespace app::replays
