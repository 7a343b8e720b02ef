// The recorder that follows the games from reset to reset.
#include "app/recording.hpp"

#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "app/keepbest.hpp"
#include "app/newbestmark.hpp"
#include "app/scoresfile.hpp"
#include "app/replayfolder.hpp"
#include "app/screenshotframe.hpp"
#include "quillon/benris.hpp"
#include "quillon/replay/recorder.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/logicversion.hpp"
#include "quillon/sortie/state.hpp"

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
    Mode modeBefore = Mode::normal;
    bool clearedBefore = false;
    std::optional<BestRunFiles> best;
    bool endSeen = false;  // the present game's end screen has come, and its new-best line with it
    bool on = false;
} live;

bool clearedNow(const GameState& game) { return gameOver(game) && game.units[0].alive; }

// When a recorded game's end screen first shows: the place its run is to take in its table, said
// on the end screen. The run enters the table when the game ends, on leaving the end screen.
void noticeEndScreen(const GameState& game) {
    if (live.endSeen || !live.best || game.floor <= 0 || !gameOver(game)) return;
    live.endSeen = true;
    const BestRun run{intVar(CommonSlot::score), game.floor, clearedNow(game), timeNow(), live.recorder->frames(), {}};
    const Mode mode = modeOf(game);
    if (const std::optional<int> place = placeOf(loadScores(live.best->scores, std::cerr).runs.of(mode), run)) {
        showNewBest(mode, *place);
    }
}

void forgetEndScreen() {
    if (live.endSeen) hideNewBest();
    live.endSeen = false;
}

void keepGame(const std::int32_t floor, const std::int32_t score, const Mode mode, const bool cleared) {
    replay::Recorder& recorder = *live.recorder;
    if (recorder.frames() == 0) return;
    replay::ReplayHeader header = live.header;
    header.frameCount = recorder.frames();
    if (recorder.incomplete()) header.flags |= replay::ReplayHeader::incomplete;
    const std::vector<std::uint8_t> image = replay::encodeReplay(header, recorder.steps());
    keepReplay(live.folder, image, floor, score);
    // As for the dated recordings, a game that never left the title is no run.
    if (live.best && floor > 0) {
        keepBestRun(*live.best, mode, BestRun{score, floor, cleared, timeNow(), header.frameCount, {}}, image);
    }
}

// A new game's recording, right after its reset and before its first update. The program-wide
// generator gets a seed of its own drawing for every game, so that the game can be replayed.
void beginGame(const GameState& game, std::uint16_t flags) {
    Generator& generator = defaultGenerator();
    live.header = replay::ReplayHeader();
    live.header.logicVersion = logicVersion;
    live.header.seed = generator.current();
    live.header.flags = static_cast<std::uint16_t>(flags | (game.cleared ? replay::ReplayHeader::clearOnRecord : 0) |
                                                   (game.arrivalGrace ? replay::ReplayHeader::arrivalGrace : 0));
    live.header.version = replay::versionFor(live.header.flags);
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

Mode modeOf(const GameState& game) {
    if (game.endless) return Mode::endless;
    return game.easyMode ? Mode::easy : Mode::normal;
}

void recordGames(const std::string& folder) {
    if (!live.recorder) live.recorder = std::make_unique<replay::Recorder>(controls::recorded);
    live.folder = folder;
    live.recorder->begin();
    live.on = true;
}

void keepBestRuns(const BestRunFiles& files) { live.best = files; }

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
            keepGame(live.floorBefore, live.scoreBefore, live.modeBefore, live.clearedBefore);
            beginGame(game, replay::ReplayHeader::continuesPrevious);
            addFrame(escFrame);
        }
    }
    live.floorBefore = game.floor;
    live.scoreBefore = intVar(CommonSlot::score);
    live.modeBefore = modeOf(game);
    live.clearedBefore = clearedNow(game);
    live.lastInput = input;
    addFrame(input);
    noticeEndScreen(game);
}

void keepGameInProgress(const GameState& game) {
    keepGame(game.floor, intVar(CommonSlot::score), modeOf(game), clearedNow(game));
    forgetEndScreen();
    // The next recorded frame finds the fresh game at frame 0 with nothing recorded: a new game.
    live.recorder->begin();
}

std::uint32_t recordedFrames() { return live.recorder ? live.recorder->frames() : 0; }

}  // namespace app
