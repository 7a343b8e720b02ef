// Keeping a best run: the recording first, then the table, then what the table let go.
#include "app/keepbest.hpp"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

#include "app/scoresfile.hpp"
#include "util/exception.hpp"
#include "util/safefile.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// Two runs of one mode kept in the same second with the same score get "-2", "-3", ...
constexpr int namesPerSecond = 999;

void warn(const std::string& problem) { std::cerr << "fukami: warning: " << problem << std::endl; }

// "normal-20261215-065812-B3F-1840.rep": the mode and the run's moment and result, read as they sort.
std::string recordingName(const Mode mode, const BestRun& run, const int attempt) {
    std::string stamp;
    for (const char c : run.when) {
        if (c == ' ') stamp += '-';
        else if (c != ':' && c != '-') stamp += c;
    }
    std::string name = std::string(modeName(mode)) + "-" + stamp + "-B" + std::to_string(run.floor) + "F-" +
                       std::to_string(run.score);
    if (attempt > 0) name += "-" + std::to_string(attempt + 1);
    return name + ".rep";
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
        run.recording = util::createNewFile(
            files.recordings, [&](int attempt) { return recordingName(mode, run, attempt); }, namesPerSecond,
            std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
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

}  // namespace app
