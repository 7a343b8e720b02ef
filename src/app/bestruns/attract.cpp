// Attract mode: the title's game is set aside whole while the best run plays between two of its
// frames, then put back.
#include "app/bestruns/attract.hpp"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <iostream>
#include <optional>

#include "app/bestruns/gamesnapshot.hpp"
#include "app/bestruns/scoresfile.hpp"
#include "app/replays/playback.hpp"
#include "app/replays/recording.hpp"
#include "app/replays/replaygame.hpp"
#include "app/screens.hpp"
#include "quillon/input/gamepad.hpp"
#include "quillon/replay/replayfile.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/sound.hpp"
#include "util/exception.hpp"
#include "util/keyboard.hpp"
#include "util/mouse.hpp"
#include "util/printable.hpp"

namespace app::bestruns {

using namespace quillon;
using namespace quillon::sortie;

namespace {

struct Attract {
    std::optional<BestRunFiles> files;
    GameSnapshot title;
    // Mouse buttons follow events alone, so the run's last clicks would outlast it.
    util::ButtonState mouseButtons[util::Mouse::buttonCount];
    int idleFrames = 0;
    int idleLimit = attractIdleFrames;
    bool pressed = false;  // a key, mouse button or pad button went down since the last step
    bool stirred = false;  // or anything else the player does
    bool playing = false;
} attract;

int idleLimit() {
    const char* const seconds = std::getenv("QUILLON_ATTRACT_DELAY");
    if (seconds == nullptr) return attractIdleFrames;
    char* end = nullptr;
    const long n = std::strtol(seconds, &end, 10);
    if (*seconds < '0' || *seconds > '9' || *end != '\0' || n < 1 || n > 3600) {
        UTIL_THROW(util::Exception, "QUILLON_ATTRACT_DELAY=" + util::printable(seconds) +
                                        " is not a whole number of seconds from 1 to 3600");
    }
    return static_cast<int>(n) * 60;
}

// The title on top, not a screen over it, and its game being recorded.
bool idleTitle() { return topScreen() == Screen::title && replays::recordingGames(); }

// Also from the keyboard's and mouse's state, which scripted input writes without events. A key
// held down since before the title went idle keeps it from being idle: once the run's input is
// written over the keyboard, that key would read as pressed again and stop the run at once.
bool anyDown(const bool onlyNow) {
    const auto down = [onlyNow](const util::ButtonState& state) {
        return onlyNow ? state.pressedThisFrame() : state.pressed;
    };
    return std::any_of(std::begin(util::Keyboard::keys), std::end(util::Keyboard::keys), down) ||
           std::any_of(std::begin(util::Mouse::buttons), std::end(util::Mouse::buttons), down);
}

void backToTitle(GameState& game) {
    attract.title.restore(game);
    std::copy(std::begin(attract.mouseButtons), std::end(attract.mouseButtons), util::Mouse::buttons);
    attract.playing = false;
    // The run may have ended on a death, which stops the music, or a clear, which changes it.
    playMusic(stageMusic);
    replays::setRecordingGames(true);
}

// The first recording of the mode's table that reads; none when no run has one.
std::optional<replay::Recording> bestRecording(const Mode mode) {
    const ScoresRead read = loadScoresSayingOnce(attract.files->scores);
    for (const BestRun& run : read.runs.of(mode)) {
        const std::string path = recordingPath(*attract.files, run);
        if (path.empty()) continue;
        try {
            replay::Recording recording = replay::readReplay(path, controls::recorded);
            replays::checkLogicVersion(recording.header);
            return recording;
        } catch (const replay::ReplayFileError& e) {
            std::cerr << "fukami: warning: " << path << ": " << e.what() << std::endl;
        }
    }
    return std::nullopt;
}

void start(GameState& game) {
    const std::optional<replay::Recording> recording = bestRecording(modeOf(replays::outcomeOf(game, 0)));
    if (!recording) return;
    attract.title.take(game);
    std::copy(std::begin(util::Mouse::buttons), std::end(util::Mouse::buttons), attract.mouseButtons);
    attract.playing = true;
    replays::playBetween(*recording, backToTitle);
}

}  // namespace

void offerAttract(const std::optional<BestRunFiles>& files) {
    attract.files = files;
    attract.idleLimit = idleLimit();
}

void attractEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_JOYBUTTONDOWN:
        attract.pressed = true;
        break;
    case SDL_MOUSEMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBALLMOTION:
        attract.stirred = true;
        break;
    case SDL_JOYAXISMOTION:
        if (std::abs(event.jaxis.value) > input::Gamepad::restZone) attract.stirred = true;
        break;
    default:
        break;
    }
}

bool attractStep(GameState& game) {
    // While the run plays, the keys it holds are its own: only a key that goes down counts.
    const bool pressed = attract.pressed || anyDown(attract.playing);
    const bool stirred = pressed || attract.stirred;
    attract.pressed = false;
    attract.stirred = false;
    if (attract.playing) {
        if (!pressed) return false;
        replays::stopWatching(game);
        return true;
    }
    if (stirred || !attract.files || !idleTitle()) {
        attract.idleFrames = 0;
        return false;
    }
    if (++attract.idleFrames < attract.idleLimit) return false;
    attract.idleFrames = 0;
    start(game);
    return false;
}

bool attractPlaying() { return attract.playing; }

}  // namespace app::bestruns
