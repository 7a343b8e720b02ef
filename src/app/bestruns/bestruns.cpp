// Ranking best runs and entering a run into its mode's table.
#include "app/bestruns/bestruns.hpp"

#include <algorithm>
#include <tuple>

namespace app::bestruns {

namespace {

constexpr std::array<std::string_view, modeCount> modeNames = {"normal", "easy", "endless"};

}  // namespace

std::string_view modeName(const Mode mode) { return modeNames[static_cast<int>(mode)]; }

std::optional<Mode> modeNamed(const std::string_view name) {
    for (int i = 0; i < modeCount; ++i) {
        if (modeNames[i] == name) return static_cast<Mode>(i);
    }
    return std::nullopt;
}

bool ranksAbove(const BestRun& a, const BestRun& b) {
    // The earlier run keeps its place against a later one that only equals it.
    return std::tie(a.score, a.floor, b.when) > std::tie(b.score, b.floor, a.when);
}

std::optional<int> placeOf(const BestRunTable& table, const BestRun& run) {
    // After every entry that ranks above it or equals it: a tie on all three goes to the one
    // already there.
    const auto at = std::find_if(table.begin(), table.end(), [&](const BestRun& entry) { return ranksAbove(run, entry); });
    const int place = static_cast<int>(at - table.begin());
    if (place >= entriesPerMode) return std::nullopt;
    return place;
}

std::optional<Entered> enter(BestRunTable& table, BestRun run) {
    const std::optional<int> place = placeOf(table, run);
    if (!place) return std::nullopt;
    Entered entered{*place, std::nullopt};
    table.insert(table.begin() + *place, std::move(run));
    if (table.size() > static_cast<std::size_t>(entriesPerMode)) {
        entered.pushedOut = std::move(table.back());
        table.pop_back();
    }
    return entered;
}

}  // namespace app::bestruns
