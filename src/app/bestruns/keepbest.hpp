// A finished game into its mode's best-runs table, its recording into the best-runs folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/bestruns/bestruns.hpp"
#include "app/replays/recording.hpp"

namespace app::bestruns {

// The table a game's run enters: endless, easy or normal.
Mode modeOf(const replays::GameOutcome& outcome);

// Where the tables and their recordings are: scores.txt beside save.txt, the recordings in
// replays/best/, which the replay folder's pruning never enters.
struct BestRunFiles {
    std::string scores;
    std::string recordings;
};
BestRunFiles bestRunFiles(const std::string& scoresPath, const std::string& replayFolder);

// Where a best run's recording is; empty for an entry without one.
std::string recordingPath(const BestRunFiles& files, const BestRun& run);

// The local time now as BestRun::when spells it.
std::string timeNow();

// Enters run (its recording not yet named) into mode's table in files when it ranks there: its
// recording image is written into the best-runs folder, scores.txt is replaced, and an entry pushed
// out of the table has its recording removed. Returns the 0-based place, or nothing. Every failure
// costs one warning line on stderr: a run whose recording can't be written enters without one; when
// scores.txt can't be written nothing changes.
std::optional<int> keepBestRun(const BestRunFiles& files, Mode mode, BestRun run,
                               const std::vector<std::uint8_t>& image);

// From now on every recorded game that left the title enters its mode's best-runs table in files
// when it ranks there (keepBestRun), and its end screen says so (showNewBest).
void enableBestRuns(const BestRunFiles& files);

}  // namespace app::bestruns
