// Fuzz target: scores.txt read from any bytes never fails, and what it keeps writes and reads back
// the same, ranked, ten or fewer to a mode.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/bestruns/scoresfile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const app::bestruns::ScoresRead read = app::bestruns::parseScores({reinterpret_cast<const char*>(data), size});
    for (const app::bestruns::BestRunTable& table : read.runs.tables) {
        if (table.size() > static_cast<std::size_t>(app::bestruns::entriesPerMode)) std::abort();
        for (std::size_t i = 1; i < table.size(); ++i) {
            if (app::bestruns::ranksAbove(table[i], table[i - 1])) std::abort();
        }
    }
    const std::string written = app::bestruns::formatScores(read.runs);
    const app::bestruns::ScoresRead again = app::bestruns::parseScores(written);
    if (again.unreadableLines != 0 || again.beyondTable != 0 || app::bestruns::formatScores(again.runs) != written) std::abort();
    return 0;
}
