// The best-runs table screen: its rows are written once when it opens, so that its frames draw
// without allocating.
#include "app/bestrunscreen.hpp"

#include <GL/gl.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "app/bestrunwords.hpp"
#include "app/playback.hpp"
#include "app/replaygame.hpp"
#include "app/scoresfile.hpp"
#include "quillon/input/gamepad.hpp"
#include "quillon/replay/replayfile.hpp"
#include "quillon/shell/pause.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/textdraw.hpp"
#include "util/keyboard.hpp"
#include "util/screenspace.hpp"
#include "util/utf.hpp"

namespace app {

using namespace quillon;
using namespace quillon::sortie;

namespace {

// Frames of typing budget: far more than the texts need, so they show whole at once.
constexpr int wholeText = 1 << 20;

// A table line ready to draw, with the full path of its recording, so that neither drawing nor
// choosing has to look at the files again.
struct Row {
    std::u16string text;
    std::string recording;  // empty when the run can't be watched
};

// The state shared by the step and the drawing. While files is empty the feature is off. The mode
// survives closing, so the table reopens on the one last viewed, whereas chosen returns to the
// top.
struct Screen {
    std::optional<BestRunFiles> files;
    std::string replayFolder;
    bool open = false;
    int mode = 0;
    int chosen = 0;
    bool padAWasDown = false;
    std::array<std::array<Row, entriesPerMode>, modeCount> rows;
    std::array<int, modeCount> rowCount{};
} screen;

bool pressed(const input::InputSource& source) { return controls::pressedNow(source); }

// "10  00011000  B13F  2026-12-13 09:00  12:50": fixed columns in the data font's digits.
std::u16string rowText(const int place, const BestRun& run, const bool watchable) {
    char text[96];
    // 60 frames make a second: 46200 frames are 770 seconds, shown as 12:50.
    const std::uint32_t seconds = run.frames / 60;
    // "%.16s" keeps the date, hours and minutes of run.when and cuts the seconds. The last space
    // parts the time from the words added for a run that can't be watched.
    std::snprintf(text, sizeof text, "%2d  %08d  B%dF  %.16s  %u:%02u ", place + 1, static_cast<int>(run.score),
                  static_cast<int>(run.floor), run.when.c_str(), seconds / 60, seconds % 60);
    std::u16string row = util::fromUtf8(text);
    if (!watchable) row.append(notWatchable.view());
    return row;
}

// Runs at each opening, so a run kept since the last one appears. Rows beyond the new rowCount may
// hold old text; readers must stop at the count.
void fillRows() {
    const ScoresRead read = loadScores(screen.files->scores, std::cerr);
    for (int m = 0; m < modeCount; ++m) {
        const BestRunTable& table = read.runs.tables[m];
        screen.rowCount[m] = static_cast<int>(table.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            std::string path = recordingPath(*screen.files, table[i]);
            std::error_code error;
            // A recording deleted since its run was kept leaves the run in the table with an empty
            // path, which marks it as not watchable.
            if (!path.empty() && !std::filesystem::is_regular_file(path, error)) path.clear();
            // Braced initialisers are evaluated left to right, so path.empty() is read before path
            // is moved from.
            screen.rows[m][i] = {rowText(static_cast<int>(i), table[i], !path.empty()), std::move(path)};
        }
    }
}

// Reading and the version check come before the screen closes, so a ReplayFileError from either
// leaves the table as it was.
void watch(const std::string& path) {
    try {
        replay::Recording recording = replay::readReplay(path, controls::recorded);
        checkLogicVersion(recording.header);
        screen.open = false;
        playRecording(recording, false, screen.replayFolder);
    } catch (const replay::ReplayFileError& e) {
        // The table stays open: the player chooses another run.
        std::cerr << "fukami: warning: " << path << ": " << e.what() << std::endl;
    }
}

// Shared by the opening key and the hint, so the hint shows only where the key would work.
bool onTitle(const GameState& game) {
    return game.floor == 0 && !gameOver(game) && !playingRecording() && !shell::Pause::paused();
}

}  // namespace

void offerBestRuns(const BestRunFiles& files, const std::string& replayFolder) {
    screen.files = files;
    screen.replayFolder = replayFolder;
}

bool bestRunScreenOpen() { return screen.open; }

// Returns true on each frame the table takes, those on which it opens and closes included, and
// false when it stayed closed.
bool bestRunScreenStep(GameState& game) {
    // The pad's A is the stairs action, which clicks only at the stairs: read as a button here.
    const bool padA = input::Gamepad::held(controls::pad::stairs);
    const bool padAPressed = padA && !screen.padAWasDown;
    // Updated before any return, so that a button already down when the table opens is not taken
    // for a new press and does not start a recording.
    screen.padAWasDown = padA;
    if (!screen.files) return false;
    if (!screen.open) {
        // The opening frame returns before the closing test further down, which the same key press
        // would otherwise meet.
        if (!pressed(controls::bestRuns) || !onTitle(game)) return false;
        fillRows();
        screen.open = true;
        screen.chosen = 0;
        return true;
    }
    if (shell::Pause::paused()) return true;
    if (pressed(controls::back) || pressed(controls::bestRuns)) {
        screen.open = false;
        return true;
    }
    // Adding modeCount - 1 steps back without going negative: with three modes, 0 becomes (0 + 2)
    // % 3 = 2.
    if (pressed(controls::walkLeft)) screen.mode = (screen.mode + modeCount - 1) % modeCount;
    if (pressed(controls::walkRight)) screen.mode = (screen.mode + 1) % modeCount;
    if (pressed(controls::walkLeft) || pressed(controls::walkRight)) screen.chosen = 0;
    // Read after the mode may have changed, so the limits below are those of the table now shown.
    // With no rows, chosen stays 0 and Enter does nothing.
    const int rows = screen.rowCount[screen.mode];
    if (pressed(controls::walkUp) && screen.chosen > 0) --screen.chosen;
    if (pressed(controls::walkDown) && screen.chosen + 1 < rows) ++screen.chosen;
    const bool enter = util::Keyboard::keys[SDLK_RETURN].pressedThisFrame() ||
                       util::Keyboard::keys[SDLK_KP_ENTER].pressedThisFrame() || pressed(controls::shoot) || padAPressed;
    if (enter && screen.chosen < rows) {
        const Row& row = screen.rows[screen.mode][screen.chosen];
        if (!row.recording.empty()) watch(row.recording);
    }
    return true;
}

namespace {

void line(const std::u16string_view text, const double x, const double y, const double size) {
    glPushMatrix();
    glTranslated(x, y, 0);
    glScaled(size, size, 1);
    drawText(text, wholeText, true);
    glPopMatrix();
}

}  // namespace

void drawBestRunScreen() {
    if (!screen.files) return;
    const bool hint = !screen.open && onTitle(gameState());
    if (!screen.open && !hint) return;
    const util::ScreenSpace space;
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_2D);
    if (hint) {
        // The bottom right, below the instructions' picture.
        const double width = drawText(bestRunsHint, 0, false).width * 16;
        // The width was measured at size 1 and scaled by the same 16 used here, so the hint ends
        // at x 632 in any language: a width of 10 starts it at 472.
        line(bestRunsHint, 632 - width, 6, 16);
    } else {
        util::ScreenSpace::shade(0.6);
        line(bestRunsTitle, 40, 420, 32);
        line(modeTitle(static_cast<Mode>(screen.mode)), 300, 420, 32);
        const int rows = screen.rowCount[screen.mode];
        if (rows == 0) line(noRunsYet, 72, 360, 20);
        for (int i = 0; i < rows; ++i) {
            // y grows upwards: the first row is at 360 and the tenth at 90, which keeps clear of
            // the key line at 30.
            const double y = 360 - 30 * i;
            if (i == screen.chosen) line(u">", 48, y, 20);
            line(screen.rows[screen.mode][i].text, 72, y, 20);
        }
        line(bestRunsKeys, 40, 30, 18);
    }
    // Texturing is put back only if it was on, so the drawing that follows finds the state it
    // left.
    if (texturing) glEnable(GL_TEXTURE_2D);
}

}  // namespace app
