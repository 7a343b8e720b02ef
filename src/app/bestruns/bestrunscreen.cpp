// The best-runs table screen: its rows are written once when it opens, so that its frames draw
// without allocating; the list screen of the shell shows them and steers through them.
#include "app/bestruns/bestrunscreen.hpp"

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
#include "quillon/replay/replayfile.hpp"
#include "quillon/shell/listscreen.hpp"
#include "quillon/shell/screentext.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/flow.hpp"
#include "util/utf.hpp"

namespace app::bestruns {

using namespace quillon;
using namespace quillon::sortie;
using shell::ListScreen;

namespace {

struct Row {
    std::u16string text;
    std::string recording;  // empty when the run can't be watched
};

struct Table {
    std::optional<BestRunFiles> files;
    std::string replayFolder;
    std::array<std::array<Row, entriesPerMode>, modeCount> rows;
    std::array<int, modeCount> rowCount{};
    // Where the run being watched was chosen, to come back to when it ends, and the frames until
    // then: the title's curtain rises first, which the table would hold half-way.
    int watchedMode = -1;
    int watchedRow = 0;
    int reopenIn = 0;
} tableScreen;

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
    const ScoresRead read = loadScoresSayingOnce(tableScreen.files->scores);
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

const Translated* watch(int mode, int row);

const shell::ListContent content = {
    &bestRunsTitle,
    modeCount,
    [](const int page) { return modeTitle(static_cast<Mode>(page)); },
    [](const int page) { return tableScreen.rowCount[page]; },
    [](const int page, const int index) { return std::u16string_view(tableScreen.rows[page][index].text); },
    &noRunsYet,
    &bestRunsKeys,
    watch,
};

// Back at the table, on the row the run was watched from, once the watching ends.
constexpr int curtainFrames = 30;
void backToTable() { tableScreen.reopenIn = tableScreen.watchedMode >= 0 ? curtainFrames : 0; }

bool reopened() {
    if (tableScreen.reopenIn == 0 || --tableScreen.reopenIn > 0) return false;
    const int mode = tableScreen.watchedMode;
    tableScreen.watchedMode = -1;
    if (topScreen() != Screen::title) return false;
    ListScreen::open(content, mode, tableScreen.watchedRow);
    return true;
}

const Translated* watch(const int mode, const int row) {
    const std::string& path = tableScreen.rows[mode][row].recording;
    if (path.empty()) return &noRecordingToWatch;
    try {
        replay::Recording recording = replay::readReplay(path, controls::recorded);
        replays::checkLogicVersion(recording.header);
        ListScreen::close();
        tableScreen.watchedMode = mode;
        tableScreen.watchedRow = row;
        replays::playRecording(recording, false, tableScreen.replayFolder, backToTable, true);
        return nullptr;
    } catch (const replay::ReplayFileError& e) {
        // The table stays open: the player chooses another run.
        std::cerr << "fukami: warning: " << path << ": " << e.what() << std::endl;
        return &recordingUnreadable;
    }
}

}  // namespace

void offerBestRuns(const BestRunFiles& files, const std::string& replayFolder) {
    // Offered afresh: no run watched from an earlier offer comes back to the table.
    tableScreen.watchedMode = -1;
    tableScreen.reopenIn = 0;
    tableScreen.files = files;
    tableScreen.replayFolder = replayFolder;
    ListScreen::keys = {controls::back, controls::bestRuns, controls::walkUp, controls::walkDown, controls::walkLeft,
                        controls::walkRight, controls::choose, controls::key(SDLK_KP_ENTER), controls::shoot};
}

bool bestRunScreenOpen() { return ListScreen::isOpen(); }

bool bestRunScreenStep() {
    if (!tableScreen.files) return false;
    if (!ListScreen::isOpen()) {
        if (reopened()) return true;
        if (!controls::pressedNow(controls::bestRuns) || topScreen() != Screen::title) return false;
        fillRows();
        ListScreen::open(content);
        return true;
    }
    if (!isOpen(Screen::pauseScreen)) ListScreen::step();
    return true;
}

void drawBestRunScreen() { ListScreen::draw(); }

void drawBestRunsHint() {
    if (!tableScreen.files) return;
    const shell::ScreenTextSpace space;
    // The bottom right, below the instructions' picture; its glyphs' outlines within the margin.
    shell::rightAlignedLine(bestRunsHint, shell::rightEdge - 2, 6, 16);
}

}  // namespace app::bestruns
