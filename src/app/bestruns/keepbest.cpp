// Keeping a best run: the recording first, then the table, then what the table let go.
#include "app/bestruns/keepbest.hpp"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

#include "app/bestruns/newbestmark.hpp"
#include "app/bestruns/scoresfile.hpp"
#include "app/replays/recordingname.hpp"
#include "util/exception.hpp"
#include "util/safefile.hpp"

namespace app::bestruns {

namespace fs = std::filesystem;

namespace {

std::optional<BestRunFiles> enabled;

void warn(const std::string& problem) { std::cerr << "fukami: warning: " << problem << std::endl; }

BestRun runOf(const replays::GameOutcome& outcome) {
    BestRun run;
    run.score = outcome.score;
    run.floor = outcome.floor;
    run.cleared = outcome.cleared;
    run.when = timeNow();
    run.frames = outcome.frames;
    return run;
}

// The place a run whose end screen shows is to take in its table, said there; the run enters the
// table when the game ends, on leaving the end screen.
void sayNewBest(const replays::GameOutcome& outcome) {
    const Mode mode = modeOf(outcome);
    if (const std::optional<int> place = placeOf(loadScores(enabled->scores, std::cerr).runs.of(mode), runOf(outcome))) {
        showNewBest(mode, *place);
    }
}

// As for the dated recordings, a game that never left the title is no run.
void keepFinished(const replays::GameOutcome& outcome, const std::vector<std::uint8_t>& image) {
    if (outcome.floor > 0) keepBestRun(*enabled, modeOf(outcome), runOf(outcome), image);
}

// Whether another entry of any table still names the recording.
bool named(const BestRuns& runs, const std::string& recording) {
    for (const BestRunTable& table : runs.tables) {
        for (const BestRun& run : table) {
            if (run.recording == recording) return true;
        }
    }
    return false;
}

}  // namespace

Mode modeOf(const replays::GameOutcome& outcome) {
    if (outcome.endless) return Mode::endless;
    return outcome.easy ? Mode::easy : Mode::normal;
}

void enableBestRuns(const BestRunFiles& files) {
    enabled = files;
    replays::recordedGameHooks = {sayNewBest, hideNewBest, keepFinished};
}

BestRunFiles bestRunFiles(const std::string& scoresPath, const std::string& replayFolder) {
    return {scoresPath, (fs::path(replayFolder) / "best").string()};
}

std::string recordingPath(const BestRunFiles& files, const BestRun& run) {
    if (run.recording.empty()) return {};
    return (fs::path(files.recordings) / run.recording).string();
}

std::string timeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::optional<int> keepBestRun(const BestRunFiles& files, const Mode mode, BestRun run,
                               const std::vector<std::uint8_t>& image) {
    ScoresRead read = loadScores(files.scores, std::cerr);
    BestRunTable& table = read.runs.of(mode);
    if (!placeOf(table, run)) return std::nullopt;

    run.recording.clear();
    std::error_code error;
    fs::create_directories(files.recordings, error);
    try {
        if (error) UTIL_THROW(util::Exception, "cannot create " + files.recordings + ": " + error.message());
        // "normal-20261215-065812-B3F-1840.rep": the mode first, so that one folder holds the three tables'.
        run.recording = replays::writeNewRecording(files.recordings, modeName(mode), replays::stampOf(run.when), run.floor,
                                                   run.score, image);
    } catch (const util::Exception& e) {
        warn(std::string("the best run enters the table without its recording: ") + e.what());
    }

    const std::string written = run.recording;
    const std::optional<Entered> entered = enter(table, std::move(run));
    try {
        saveScores(files.scores, read.runs, read.otherVersion);
    } catch (const util::Exception& e) {
        warn(std::string("the best run was not kept: ") + e.what());
        if (!written.empty()) fs::remove(fs::path(files.recordings) / written, error);
        return std::nullopt;
    }
    // Only once the table no longer names it: a failed write above leaves the old entry watchable.
    if (entered->pushedOut && !entered->pushedOut->recording.empty() && !named(read.runs, entered->pushedOut->recording)) {
        fs::remove(fs::path(files.recordings) / entered->pushedOut->recording, error);
    }
    return entered->place;
}

}  // namespace app::bestruns
