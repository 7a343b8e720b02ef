// The best-runs files of a test, written into its folders.
#include "support/best_run_files.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testsupport {

namespace fs = std::filesystem;

void writeBestRuns(const app::bestruns::BestRunFiles& files, const std::string& scores) {
    fs::create_directories(files.recordings);
    fs::copy_file(fs::path(std::getenv("QUILLON_SOURCE_DIR")) / "tests/replays/lost-on-floor-1.rep",
                  fs::path(files.recordings) / "normal-1.rep", fs::copy_options::overwrite_existing);
    std::ofstream(files.scores) << scores;
}

}  // namespace testsupport
