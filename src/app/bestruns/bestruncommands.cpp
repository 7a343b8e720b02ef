// The best runs on the command line: --scores' tables and the best:MODE:RANK names of --replay.
#include "app/bestruns/bestruncommands.hpp"

#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>

#include "app/bestruns/scoresfile.hpp"
#include "util/exception.hpp"

namespace app::bestruns {

// Fixed columns, so that the tables read as tables whatever their numbers.
void printBestRuns(const BestRunFiles& files, const BestRuns& runs) {
    for (int m = 0; m < modeCount; ++m) {
        const BestRunTable& table = runs.tables[m];
        std::cout << (m > 0 ? "\n" : "") << modeName(static_cast<Mode>(m)) << " mode\n";
        if (table.empty()) {
            std::cout << "  no runs yet\n";
            continue;
        }
        std::cout << "  rank       score    floor  result   date       time         play  recording\n";
        for (std::size_t i = 0; i < table.size(); ++i) {
            const BestRun& run = table[i];
            // Whole seconds, the remainder dropped: 3659 frames give 60, shown as 1:00.
            const std::uint32_t seconds = run.frames / 60;
            const std::string path = recordingPath(files, run);
            std::error_code error;
            // With the error code, a path that can't be examined counts as missing instead of
            // throwing and cutting the tables short.
            const bool watchable = !path.empty() && std::filesystem::is_regular_file(path, error);
            // The floor is joined into one string first because setw pads only the next item.
            // Alignment and fill persist, so each is set back before the next column.
            std::cout << "  " << std::setw(4) << i + 1 << "  " << std::setw(10) << run.score << "  " << std::setw(7)
                      << ("B" + std::to_string(run.floor) + "F") << "  " << std::left << std::setw(7)
                      << (run.cleared ? "cleared" : "lost") << std::right << "  " << run.when << "  " << std::setw(4)
                      << seconds / 60 << ":" << std::setfill('0') << std::setw(2) << seconds % 60 << std::setfill(' ')
                      << "  " << (watchable ? path : path.empty() ? "(none)" : "(missing) " + path) << "\n";
        }
    }
}

namespace {
constexpr std::string_view bestPrefix = "best:";
}  // namespace

// The recording of best:MODE:RANK, or path itself when it doesn't begin with "best:".
std::string recordingNamed(const std::string& path, const BestRunFiles& files) {
    // A path shorter than the prefix compares unequal and is returned as it is. A file really
    // named with this prefix can still be given as ./best:name.
    if (path.compare(0, bestPrefix.size(), bestPrefix) != 0) return path;
    const std::string rest = path.substr(bestPrefix.size());
    const std::size_t colon = rest.find(':');
    // Without a second colon the whole rest is taken as the mode: best:easy finds easy, but its
    // rank stays empty and is refused below.
    const std::optional<Mode> mode = modeNamed(rest.substr(0, colon));
    const std::string rank = colon == std::string::npos ? "" : rest.substr(colon + 1);
    char* end = nullptr;
    const unsigned long n = std::strtoul(rank.c_str(), &end, 10);
    // strtoul accepts a sign and wraps negatives, hence the test of the first character. Trailing
    // text as in 3x leaves end short of the terminator, and a number too large comes back as the
    // maximum, which the upper bound refuses.
    if (!mode || rank.empty() || *end != '\0' || rank[0] == '-' || rank[0] == '+' || n < 1 || n > entriesPerMode) {
        UTIL_THROW(util::Exception, path + ": not a best run; best:MODE:RANK names one, MODE normal, easy or "
                                           "endless, RANK 1 to " + std::to_string(entriesPerMode));
    }
    const ScoresRead read = loadScores(files.scores, std::cerr);
    const BestRunTable& table = read.runs.of(*mode);
    // This also keeps the index below in range: with three runs, rank 3 reads entry 2 and rank 4
    // raises. An empty table refuses every rank.
    if (n > table.size()) {
        UTIL_THROW(util::Exception, path + ": the " + std::string(modeName(*mode)) + " table holds " +
                                        std::to_string(table.size()) + (table.size() == 1 ? " run" : " runs"));
    }
    const std::string recording = recordingPath(files, table[n - 1]);
    // Only a run without a recording name is refused here. Whether the file still exists is not
    // checked, so a path that printBestRuns marks as missing is returned all the same.
    if (recording.empty()) UTIL_THROW(util::Exception, path + ": this run was kept without its recording");
    return recording;
}

}  // namespace app::bestruns
