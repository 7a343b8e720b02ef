// The names of the recordings the game keeps: "[<prefix>-]yyyymmdd-hhmmss-B<floor>F-<score>.rep", read as
// they sort, with "-2", "-3", ... before ".rep" when the name is taken.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::replays {

// Two recordings of one folder named for the same second and result get "-2" to "-999".
inline constexpr int namesPerSecond = 999;

// "20261215-065812" for that local time.
std::string stampOf(std::time_t time);
// "20261215-065812" for a local time written "2026-12-15 06:58:12".
std::string stampOf(std::string_view localTime);

// The name for the stamp and result; suffix 1 adds nothing, 2 "-2" and so on. An empty prefix
// adds nothing.
std::string recordingName(std::string_view prefix, std::string_view stamp, std::int32_t floor, std::int32_t score,
                          int suffix = 1);

// Writes image into folder under the first free name of those (util::createNewFile: whole or not at
// all, never over another file, also one another program writes at the same moment) and returns the
// name. Raises util::Exception on failure.
std::string writeNewRecording(const std::string& folder, std::string_view prefix, std::string_view stamp,
                              std::int32_t floor, std::int32_t score, const std::vector<std::uint8_t>& image);

// A name of that pattern without prefix: its stamp and suffix; nothing for any other name.
struct DatedName {
    std::string stamp;  // "yyyymmdd-hhmmss"
    int suffix = 1;     // 1 without one
};
std::optional<DatedName> datedName(std::string_view filename);

}  // namespace app::replays
