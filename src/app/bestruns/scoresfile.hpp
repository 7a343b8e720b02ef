// scores.txt: the best-runs tables as plain text, a version line and one entry a line.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "app/bestruns/bestruns.hpp"

namespace app::bestruns {

// The first line of every scores.txt this program writes.
inline constexpr std::string_view scoresVersionLine = "fukami scores 1";

struct ScoresRead {
    BestRuns runs;
    int unreadableLines = 0;    // lines left out because they can't be read
    int firstUnreadable = 0;    // 1-based line number of the first of them
    int beyondTable = 0;        // readable entries ranked below the tenth of their mode
    bool otherVersion = false;  // the first line is not scoresVersionLine: nothing was read
};

// Reads text as scores.txt: each line that reads as an entry is kept, ranked in its mode's table;
// anything else is counted, never thrown.
ScoresRead parseScores(std::string_view text);

// The text of scores.txt for runs: the version line, then each mode's entries, best first:
//   <mode> <score> <floor> <cleared|lost> <yyyy-mm-dd> <hh:mm:ss> <frames> <recording or ->
std::string formatScores(const BestRuns& runs);

// Whether name can be a recording of the best-runs folder: a plain file name of letters, digits,
// '-', '_' and '.', ending in ".rep", never a path or a hidden file.
bool bestRecordingName(std::string_view name);

// The tables in the file at path; none when it doesn't exist. What can't be read costs one warning
// line on warnings, naming path, and nothing else.
ScoresRead loadScores(const std::string& path, std::ostream& warnings);

// Writes runs to path whole or not at all (util::replaceFile). A file of another version is first
// kept as <path>.unread, so that nothing the program could not read is overwritten. Raises
// util::Exception on failure.
void saveScores(const std::string& path, const BestRuns& runs, bool otherVersionThere);

}  // namespace app::bestruns
