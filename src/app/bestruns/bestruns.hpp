// The table of best runs per mode: what an entry holds, how entries rank, and how a run enters.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::bestruns {

enum class Mode : int { normal, easy, endless };
inline constexpr int modeCount = 3;
inline constexpr int entriesPerMode = 10;

// "normal", "easy", "endless": the words of scores.txt, --scores and --replay best:MODE:RANK.
std::string_view modeName(Mode mode);
std::optional<Mode> modeNamed(std::string_view name);

struct BestRun {
    std::int32_t score = 0;
    std::int32_t floor = 0;          // the floor reached
    bool cleared = false;
    std::string when;                // local time "yyyy-mm-dd hh:mm:ss": sorts as it reads
    std::uint32_t frames = 0;        // play time, 60 to the second
    std::string recording;           // the file name in the best-runs folder; empty for none
};

// Higher score first, then the deeper floor, then the earlier run.
bool ranksAbove(const BestRun& a, const BestRun& b);

// One mode's entries, best first, never more than entriesPerMode.
using BestRunTable = std::vector<BestRun>;

struct BestRuns {
    std::array<BestRunTable, modeCount> tables;

    BestRunTable& of(Mode mode) { return tables[static_cast<int>(mode)]; }
    const BestRunTable& of(Mode mode) const { return tables[static_cast<int>(mode)]; }
};

// The 0-based place run would take in table, or nothing when it ranks below a full table.
std::optional<int> placeOf(const BestRunTable& table, const BestRun& run);

struct Entered {
    int place = 0;                        // 0-based
    std::optional<BestRun> pushedOut;     // the entry that left a full table for it
};

// Puts run in its place; nothing changes when it doesn't enter.
std::optional<Entered> enter(BestRunTable& table, BestRun run);

}  // namespace app::bestruns
