// The folder of finished games: writing them whole or not at all, and keeping the newest.
#include "app/replayfolder.hpp"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>

#include "util/exception.hpp"
#include "util/safefile.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// Two games that end in the same second with the same floor and score, in one program or in two,
// get "-2", "-3", ... before ".rep".
constexpr int namesPerSecond = 999;

void warn(const std::string& problem) {
    // The player loses nothing but the recording.
    std::cerr << "fukami: warning: the game's recording was not kept: " << problem << std::endl;
}

std::string_view contentOf(const std::vector<std::uint8_t>& image) {
    return {reinterpret_cast<const char*>(image.data()), image.size()};
}

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Dated recordings: those the game removes when they are old, each with the moment it names.
struct Dated {
    std::string stamp;  // "yyyymmdd-hhmmss"
    long suffix = 1;    // 1 without one
    fs::path path;
};

// The dated recording a file name is: yyyymmdd-hhmmss-B<floor>F-<score>[-<suffix>].rep, digits
// where digits are named; nothing for any other name.
std::optional<Dated> datedRecording(const fs::path& path) {
    constexpr std::string_view extension = ".rep";
    const std::string filename = path.filename().string();
    std::string_view name = filename;
    if (name.size() < 17 + extension.size() || name.substr(name.size() - extension.size()) != extension) return {};
    name.remove_suffix(extension.size());
    if (!allDigits(name.substr(0, 8)) || name[8] != '-' || !allDigits(name.substr(9, 6)) ||
        name.substr(15, 2) != "-B") {
        return {};
    }
    Dated dated{std::string(name.substr(0, 15)), 1, path};
    name.remove_prefix(17);
    const std::size_t f = name.find("F-");
    if (f == std::string_view::npos || !allDigits(name.substr(0, f))) return {};
    name.remove_prefix(f + 2);
    const std::size_t dash = name.find('-');
    if (!allDigits(name.substr(0, dash))) return {};
    if (dash != std::string_view::npos) {
        // "-2" to "-999", as replayFileName writes them.
        const std::string_view suffix = name.substr(dash + 1);
        if (!allDigits(suffix) || suffix.size() > 3 || suffix[0] == '0' || suffix == "1") return {};
        dated.suffix = std::stoi(std::string(suffix));
    }
    return dated;
}

// The oldest dated recordings beyond keptReplays go; nothing else in the folder is looked at twice.
void removeOldest(const fs::path& folder) {
    std::vector<Dated> dated;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // A link named like a recording is the player's, not the game's.
        if (!it->is_regular_file(error) || it->is_symlink(error)) continue;
        if (std::optional<Dated> recording = datedRecording(it->path())) dated.push_back(std::move(*recording));
    }
    if (dated.size() <= keptReplays) return;
    std::sort(dated.begin(), dated.end(), [](const Dated& a, const Dated& b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.suffix != b.suffix ? a.suffix < b.suffix : a.path < b.path;
    });
    // Another instance may be pruning too: a file already gone is no failure.
    for (std::size_t i = 0; i + keptReplays < dated.size(); ++i) fs::remove(dated[i].path, error);
}

}  // namespace

std::string replayFileName(const std::int64_t time, const std::int32_t floor, const std::int32_t score,
                           const int suffix) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = std::string(stamp) + "-B" + std::to_string(floor) + "F-" + std::to_string(score);
    if (suffix > 1) name += "-" + std::to_string(suffix);
    return name + ".rep";
}

void keepReplay(const std::string& folder, const std::vector<std::uint8_t>& image, const std::int32_t floor,
                const std::int32_t score) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        warn("cannot create " + folder + ": " + error.message());
        return;
    }
    if (floor > 0) {
        const std::int64_t now = std::time(nullptr);
        try {
            util::createNewFile(
                folder, [&](int attempt) { return replayFileName(now, floor, score, attempt + 1); }, namesPerSecond,
                contentOf(image));
            removeOldest(folder);
        } catch (const util::Exception& e) {
            warn(e.what());
        }
    }
    try {
        util::replaceFile((fs::path(folder) / "last.rep").string(), contentOf(image));
    } catch (const util::Exception& e) {
        warn(e.what());
    }
}

}  // namespace app
