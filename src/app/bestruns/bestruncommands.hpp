// The best runs on the command line: --scores' tables and the best:MODE:RANK names of --replay.
#pragma once

#include <string>

#include "app/bestruns/bestruns.hpp"
#include "app/bestruns/keepbest.hpp"

namespace app::bestruns {

// The three tables on stdout, one line a run ("   1  000001840  B3F  lost  2026-12-15 06:58:12
// 1:00  <path>"), each run's recording path or what keeps it from being watched.
void printBestRuns(const BestRunFiles& files, const BestRuns& runs);

// The recording of best:MODE:RANK, or path itself when it doesn't begin with "best:"; raises, naming
// the problem, for a bad name, a rank the table doesn't hold or a run kept without its recording.
std::string recordingNamed(const std::string& path, const BestRunFiles& files);

}  // namespace app::bestruns
