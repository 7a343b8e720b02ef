// The folder of finished games: "last.rep" and dated recordings, the newest 20 of them kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app::replays {

inline constexpr int keptReplays = 20;

// For a game that left the title screen, writes the file image as a new dated recording
// <folder>/<yyyymmdd-hhmmss>-B<floor>F-<score>.rep (recordingname.hpp; "-2", "-3", ... when that name is
// taken, by this program or another one running at the same time) and removes the oldest dated
// recordings beyond keptReplays; then replaces <folder>/last.rep by it. Each file is written whole
// or not at all (util::safefile.hpp). Only names of that exact pattern count as dated recordings:
// anything else in the folder is never removed, renamed or counted. Each failure costs one warning
// line on stderr and nothing else.
void keepReplay(const std::string& folder, const std::vector<std::uint8_t>& image, std::int32_t floor,
                std::int32_t score);

}  // namespace app::replays
