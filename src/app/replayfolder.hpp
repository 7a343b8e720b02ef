// The folder of finished games: "last.rep" and dated recordings, the newest 20 of them kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

inline constexpr int keptReplays = 20;

// Writes the file image as <folder>/last.rep and, for a game that left the title screen, as
// <folder>/<yyyymmdd-hhmmss>-B<floor>F-<score>.rep, then removes the oldest dated recordings beyond
// keptReplays. A failure costs one warning line on stderr and nothing else.
void keepReplay(const std::string& folder, const std::vector<std::uint8_t>& image, std::int32_t floor,
                std::int32_t score);

// "20261215-065812-B3F-1840.rep" for that local time, floor and score.
std::string replayFileName(std::int64_t time, std::int32_t floor, std::int32_t score);

}  // namespace app
