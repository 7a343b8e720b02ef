// Best-runs files for a test: a table whose runs are written out and one golden recording to watch.
#pragma once

#include <string>

#include "app/bestruns/keepbest.hpp"

namespace testsupport {

// scores as files.scores, and the golden game lost on floor 1 as normal-1.rep in files.recordings.
void writeBestRuns(const app::bestruns::BestRunFiles& files, const std::string& scores);

}  // namespace testsupport
