// Recording names: made, written under the first free one, and read back.
#include "app/replays/recordingname.hpp"

#include <algorithm>

#include "util/safefile.hpp"

namespace app::replays {

namespace {

// An empty string is no number, so a name with a missing floor, score or suffix fails here.
bool allDigits(const std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string stampOf(const std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// Drops dashes and colons and turns the space into the one dash: "2026-12-15 06:58:12" becomes
// "20261215-065812". Other characters pass unchecked.
std::string stampOf(const std::string_view localTime) {
    std::string stamp;
    for (const char c : localTime) {
        if (c == ' ') stamp += '-';
        else if (c != ':' && c != '-') stamp += c;
    }
    return stamp;
}

std::string recordingName(const std::string_view prefix, const std::string_view stamp, const std::int32_t floor,
                          const std::int32_t score, const int suffix) {
    std::string name;
    if (!prefix.empty()) name.append(prefix).append("-");
    // A negative floor or score is written with its minus sign, and datedName then refuses the
    // name, so such a file is not counted as dated.
    name.append(stamp).append("-B").append(std::to_string(floor)).append("F-").append(std::to_string(score));
    if (suffix > 1) name += "-" + std::to_string(suffix);
    return name + ".rep";
}

std::string writeNewRecording(const std::string& folder, const std::string_view prefix, const std::string_view stamp,
                              const std::int32_t floor, const std::int32_t score,
                              const std::vector<std::uint8_t>& image) {
    // Attempt 0 maps to suffix 1, the plain name; attempt 1 gives "-2".
    return util::createNewFile(
        folder, [&](int attempt) { return recordingName(prefix, stamp, floor, score, attempt + 1); }, namesPerSecond,
        std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}

// yyyymmdd-hhmmss-B<floor>F-<score>[-<suffix>].rep, digits where digits are named.
std::optional<DatedName> datedName(std::string_view name) {
    constexpr std::string_view extension = ".rep";
    // 17 is the stamp's 15 characters plus "-B". Checking the length first keeps the fixed
    // positions below inside the name.
    if (name.size() < 17 + extension.size() || name.substr(name.size() - extension.size()) != extension) return {};
    name.remove_suffix(extension.size());
    if (!allDigits(name.substr(0, 8)) || name[8] != '-' || !allDigits(name.substr(9, 6)) ||
        name.substr(15, 2) != "-B") {
        return {};
    }
    DatedName dated{std::string(name.substr(0, 15)), 1};
    name.remove_prefix(17);
    // What is left of a floor 3 game is, say, "3F-1840-2": "F-" is found at 1, which leaves
    // "1840-2", whose dash at 4 parts the score from suffix 2. Without a dash, the whole rest must
    // be the score.
    const std::size_t f = name.find("F-");
    if (f == std::string_view::npos || !allDigits(name.substr(0, f))) return {};
    name.remove_prefix(f + 2);
    const std::size_t dash = name.find('-');
    if (!allDigits(name.substr(0, dash))) return {};
    if (dash != std::string_view::npos) {
        // "-2" to "-999", as recordingName writes them.
        const std::string_view suffix = name.substr(dash + 1);
        // Three digits at most keep std::stoi in range. "-1", "-0" and "-02" are refused because
        // recordingName never writes them.
        if (!allDigits(suffix) || suffix.size() > 3 || suffix[0] == '0' || suffix == "1") return {};
        dated.suffix = std::stoi(std::string(suffix));
    }
    return dated;
}

}  // namespace app::replays
