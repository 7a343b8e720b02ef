// The folder of finished games: writing them whole or not at all, and keeping the newest.
#include "app/replays/replayfolder.hpp"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>

#include "app/replays/recordingname.hpp"
#include "util/exception.hpp"
#include "util/safefile.hpp"

namespace app::replays {

namespace fs = std::filesystem;

namespace {

void warn(const std::string& problem) {
    // The player loses nothing but the recording.
    std::cerr << "fukami: warning: the game's recording was not kept: " << problem << std::endl;
}

std::string_view contentOf(const std::vector<std::uint8_t>& image) {
    return {reinterpret_cast<const char*>(image.data()), image.size()};
}

// Dated recordings: those the game removes when they are old, each with the moment it names.
struct Dated {
    DatedName name;
    fs::path path;
};

// The oldest dated recordings beyond keptReplays go; nothing else in the folder is looked at twice.
void removeOldest(const fs::path& folder) {
    std::vector<Dated> dated;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // A link named like a recording is the player's, not the game's.
        if (!it->is_regular_file(error) || it->is_symlink(error)) continue;
        if (std::optional<DatedName> name = datedName(it->path().filename().string())) {
            dated.push_back({std::move(*name), it->path()});
        }
    }
    if (dated.size() <= keptReplays) return;
    std::sort(dated.begin(), dated.end(), [](const Dated& a, const Dated& b) {
        return a.name.stamp != b.name.stamp   ? a.name.stamp < b.name.stamp
               : a.name.suffix != b.name.suffix ? a.name.suffix < b.name.suffix
                                                : a.path < b.path;
    });
    // Another instance may be pruning too: a file already gone is no failure.
    for (std::size_t i = 0; i + keptReplays < dated.size(); ++i) fs::remove(dated[i].path, error);
}

}  // namespace

void keepReplay(const std::string& folder, const std::vector<std::uint8_t>& image, const std::int32_t floor,
                const std::int32_t score) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        warn("cannot create " + folder + ": " + error.message());
        return;
    }
    if (floor > 0) {
        try {
            writeNewRecording(folder, "", stampOf(std::time(nullptr)), floor, score, image);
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

}  // namespace app::replays
