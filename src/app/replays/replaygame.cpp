// Starting a game from a recording's header, and refusing recordings of another game logic.
#include "app/replays/replaygame.hpp"

#include <iostream>
#include <optional>
#include <string>

#include "quillon/benris.hpp"
#include "quillon/sortie/assists.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/logicversion.hpp"
#include "quillon/sortie/recordflags.hpp"
#include "quillon/sortie/savefile.hpp"
#include "quillon/sortie/trigonometry.hpp"
#include "util/portablemath.hpp"

namespace app::replays {

using namespace quillon;
using namespace quillon::sortie;

void checkLogicVersion(const replay::ReplayHeader& header) {
    if (header.logicVersion >= oldestLogicVersion && header.logicVersion <= logicVersion) return;
    throw replay::ReplayFileError("recorded by game logic version " + std::to_string(header.logicVersion) +
                                      "; this program's game logic is version " + std::to_string(logicVersion),
                                  __FILE__, __LINE__);
}

namespace {

// The player's arrival grace, put back when the recorded game ends.
std::optional<bool> playersGrace;

}  // namespace

void startRecordedGame(GameState& game, const replay::ReplayHeader& header) {
    useLogicVersion(header.logicVersion);
    // Version 1 took the C library's trigonometry.
    if (!util::libmAsGlibc && header.logicVersion < 2) {
        std::cerr << "fukami: note: a recording of game logic version 1 plays on, but its state hash in the browser "
                     "may differ from the desktop's" << std::endl;
    }
    replaceRecord((header.gameFlags & recordFlag::clearOnRecord) != 0);
    // Every reset of the recorded game, the first frame's Esc included, takes the recorded grace.
    if (!playersGrace) playersGrace = assists.arrivalGrace;
    assists.arrivalGrace = (header.gameFlags & recordFlag::arrivalGrace) != 0;
    // As the program's start leaves them; a recorded game finds them so too (the title has long
    // landed when an end screen's Esc starts the next game).
    titleSpeed = 0;
    endScreenArmed = true;
    resetGame(game);
    // The first frame's Esc meets an end screen; a lost game's, so that no clear is recorded. Nothing
    // of the ended game outlives the reset that Esc makes.
    if ((header.flags & replay::ReplayHeader::continuesPrevious) != 0) game.units[0].alive = false;
    defaultGenerator().seed(header.seed);
}

void endRecordedGame() {
    useLogicVersion(logicVersion);
    replaceRecord(std::nullopt);
    if (playersGrace) assists.arrivalGrace = *playersGrace;
    playersGrace.reset();
}

}  // namespace app::replays
