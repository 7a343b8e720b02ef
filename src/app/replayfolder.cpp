// The folder of finished games: writing them whole or not at all, and keeping the newest.
#include "app/replayfolder.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "util/exception.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// Through a temporary file renamed into place: a full disk never leaves half a recording behind.
void writeWhole(const fs::path& path, const std::vector<std::uint8_t>& image) {
    const fs::path temporary = path.string() + ".part";
    std::FILE* const file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) throw std::system_error(errno, std::generic_category(), "cannot create " + temporary.string());
    const bool written = std::fwrite(image.data(), 1, image.size(), file) == image.size();
    const int error = errno;
    if (std::fclose(file) != 0 || !written) {
        fs::remove(temporary);
        throw std::system_error(written ? errno : error, std::generic_category(), "cannot write " + temporary.string());
    }
    fs::rename(temporary, path);
}

bool isDatedReplay(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    return entry.is_regular_file() && entry.path().extension() == ".rep" && name != "last.rep";
}

// Dated names sort by time; the oldest go first.
void removeOldest(const fs::path& folder) {
    std::vector<fs::path> dated;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (isDatedReplay(entry)) dated.push_back(entry.path());
    }
    if (dated.size() <= keptReplays) return;
    std::sort(dated.begin(), dated.end());
    for (std::size_t i = 0; i + keptReplays < dated.size(); ++i) fs::remove(dated[i]);
}

}  // namespace

std::string replayFileName(const std::int64_t time, const std::int32_t floor, const std::int32_t score) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string(stamp) + "-B" + std::to_string(floor) + "F-" + std::to_string(score) + ".rep";
}

void keepReplay(const std::string& folder, const std::vector<std::uint8_t>& image, const std::int32_t floor,
                const std::int32_t score) {
    try {
        fs::create_directories(folder);
        writeWhole(fs::path(folder) / "last.rep", image);
        if (floor > 0) {
            writeWhole(fs::path(folder) / replayFileName(std::time(nullptr), floor, score), image);
            removeOldest(folder);
        }
    } catch (const std::exception& e) {
        // The player loses nothing but the recording.
        std::cerr << "fukami: warning: the game's recording was not kept: " << e.what() << std::endl;
    }
}

}  // namespace app
