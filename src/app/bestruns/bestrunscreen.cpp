// The best-runs table screen: its rows are written once when it opens, so that its frames draw
// without allocating.
#include "app/bestruns/bestrunscreen.hpp"

#include <GL/gl.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "app/bestruns/bestrunwords.hpp"
#include "app/bestruns/scoresfile.hpp"
#include "app/replays/playback.hpp"
#include "app/replays/replaygame.hpp"
#include "app/screens.hpp"
#include "quillon/input/gamepad.hpp"
#include "quillon/replay/replayfile.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/textdraw.hpp"
#include "util/keyboard.hpp"
#include "util/screenspace.hpp"
#include "util/utf.hpp"

namespace app::bestruns {

using namespace quillon;
using namespace quillon::sortie;

namespace {

// Frames of typing budget: far more than the texts need, so they show whole at once.
constexpr int wholeText = 1 << 20;

struct Row {
    std::u16string text;
    std::string recording;  // empty when the run can't be watched
};

struct Table {
    std::optional<BestRunFiles> files;
    std::string replayFolder;
    bool open = false;
    int mode = 0;
    int chosen = 0;
    bool padAWasDown = false;
    std::array<std::array<Row, entriesPerMode>, modeCount> rows;
    std::array<int, modeCount> rowCount{};
} tableScreen;

bool pressed(const input::InputSource& source) { return controls::pressedNow(source); }

// "10  00011000  B13F  2026-12-13 09:00  12:50": fixed columns in the data font's digits.
std::u16string rowText(const int place, const BestRun& run, const bool watchable) {
    char text[96];
    const std::uint32_t seconds = run.frames / 60;
    std::snprintf(text, sizeof text, "%2d  %08d  B%dF  %.16s  %u:%02u ", place + 1, static_cast<int>(run.score),
                  static_cast<int>(run.floor), run.when.c_str(), seconds / 60, seconds % 60);
    std::u16string row = util::fromUtf8(text);
    if (!watchable) row.append(notWatchable.view());
    return row;
}

void fillRows() {
    const ScoresRead read = loadScores(tableScreen.files->scores, std::cerr);
    for (int m = 0; m < modeCount; ++m) {
        const BestRunTable& table = read.runs.tables[m];
        tableScreen.rowCount[m] = static_cast<int>(table.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            std::string path = recordingPath(*tableScreen.files, table[i]);
            std::error_code error;
            if (!path.empty() && !std::filesystem::is_regular_file(path, error)) path.clear();
            tableScreen.rows[m][i] = {rowText(static_cast<int>(i), table[i], !path.empty()), std::move(path)};
        }
    }
}

void watch(const std::string& path) {
    try {
        replay::Recording recording = replay::readReplay(path, controls::recorded);
        replays::checkLogicVersion(recording.header);
        tableScreen.open = false;
        replays::playRecording(recording, false, tableScreen.replayFolder);
    } catch (const replay::ReplayFileError& e) {
        // The table stays open: the player chooses another run.
        std::cerr << "fukami: warning: " << path << ": " << e.what() << std::endl;
    }
}


}  // namespace

void offerBestRuns(const BestRunFiles& files, const std::string& replayFolder) {
    tableScreen.files = files;
    tableScreen.replayFolder = replayFolder;
}

bool bestRunScreenOpen() { return tableScreen.open; }

bool bestRunScreenStep() {
    // The pad's A is the stairs action, which clicks only at the stairs: read as a button here.
    const bool padA = input::Gamepad::held(controls::pad::stairs);
    const bool padAPressed = padA && !tableScreen.padAWasDown;
    tableScreen.padAWasDown = padA;
    if (!tableScreen.files) return false;
    if (!tableScreen.open) {
        if (!pressed(controls::bestRuns) || topScreen() != Screen::title) return false;
        fillRows();
        tableScreen.open = true;
        tableScreen.chosen = 0;
        return true;
    }
    if (isOpen(Screen::pauseScreen)) return true;
    if (pressed(controls::back) || pressed(controls::bestRuns)) {
        tableScreen.open = false;
        return true;
    }
    if (pressed(controls::walkLeft)) tableScreen.mode = (tableScreen.mode + modeCount - 1) % modeCount;
    if (pressed(controls::walkRight)) tableScreen.mode = (tableScreen.mode + 1) % modeCount;
    if (pressed(controls::walkLeft) || pressed(controls::walkRight)) tableScreen.chosen = 0;
    const int rows = tableScreen.rowCount[tableScreen.mode];
    if (pressed(controls::walkUp) && tableScreen.chosen > 0) --tableScreen.chosen;
    if (pressed(controls::walkDown) && tableScreen.chosen + 1 < rows) ++tableScreen.chosen;
    const bool enter = util::Keyboard::keys[SDLK_RETURN].pressedThisFrame() ||
                       util::Keyboard::keys[SDLK_KP_ENTER].pressedThisFrame() || pressed(controls::shoot) || padAPressed;
    if (enter && tableScreen.chosen < rows) {
        const Row& row = tableScreen.rows[tableScreen.mode][tableScreen.chosen];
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
    const util::ScreenSpace space;
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_2D);
    util::ScreenSpace::shade(0.6);
    line(bestRunsTitle, 40, 420, 32);
    line(modeTitle(static_cast<Mode>(tableScreen.mode)), 300, 420, 32);
    const int rows = tableScreen.rowCount[tableScreen.mode];
    if (rows == 0) line(noRunsYet, 72, 360, 20);
    for (int i = 0; i < rows; ++i) {
        const double y = 360 - 30 * i;
        if (i == tableScreen.chosen) line(u">", 48, y, 20);
        line(tableScreen.rows[tableScreen.mode][i].text, 72, y, 20);
    }
    line(bestRunsKeys, 40, 30, 18);
    if (texturing) glEnable(GL_TEXTURE_2D);
}

void drawBestRunsHint() {
    if (!tableScreen.files) return;
    const util::ScreenSpace space;
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_2D);
    // The bottom right, below the instructions' picture.
    const double width = drawText(bestRunsHint, 0, false).width * 16;
    line(bestRunsHint, 632 - width, 6, 16);
    if (texturing) glEnable(GL_TEXTURE_2D);
}

}  // namespace app::bestruns
