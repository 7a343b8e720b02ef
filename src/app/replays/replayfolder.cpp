// The folder of finished games: writing them whole or not at all, and keeping the newest.
#include "app/replays/replayfolder.hpp"

#include <algorithm>
#include <chrono>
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

// Dated recordings: those the game removes when they are old, each with the time it was written.
struct Dated {
    DatedName name;
    fs::path path;
    fs::file_time_type written;
    bool future = false;  // named or written more than a day after now: a clock that was wrong
};

bool olderThan(const Dated& a, const Dated& b) {
    // Those of a wrong clock first, as the oldest; then by the time they were written, which is
    // what tells another copy's recording of this very moment from one of last year; the name
    // settles a tie.
    if (a.future != b.future) return a.future;
    if (!a.future && a.written != b.written) return a.written < b.written;
    return a.name.stamp != b.name.stamp     ? a.name.stamp < b.name.stamp
           : a.name.suffix != b.name.suffix ? a.name.suffix < b.name.suffix
                                            : a.path < b.path;
}

bool futureSaid = false;

// The oldest dated recordings beyond keptReplays go, never the one just written; nothing else in
// the folder is looked at twice.
void removeOldest(const fs::path& folder, const std::string& justWritten) {
    std::vector<Dated> dated;
    std::error_code error;
    const std::time_t tomorrow = std::time(nullptr) + 24 * 60 * 60;
    const std::string tomorrowStamp = stampOf(tomorrow);
    const fs::file_time_type tomorrowWritten =
        fs::file_time_type::clock::now() + std::chrono::hours(24);
    int future = 0;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // A link named like a recording is the player's, not the game's.
        if (!it->is_regular_file(error) || it->is_symlink(error)) continue;
        if (it->path().filename() == justWritten) continue;
        if (std::optional<DatedName> name = datedName(it->path().filename().string())) {
            Dated recording{std::move(*name), it->path(), it->last_write_time(error)};
            if (error) continue;
            recording.future = recording.name.stamp > tomorrowStamp || recording.written > tomorrowWritten;
            future += recording.future ? 1 : 0;
            dated.push_back(std::move(recording));
        }
    }
    if (future > 0 && !futureSaid) {
        futureSaid = true;
        std::cerr << "fukami: warning: " << future << (future == 1 ? " recording" : " recordings") << " in "
                  << folder.string() << (future == 1 ? " is" : " are")
                  << " dated in the future (a clock that was wrong): counted as the oldest, removed first" << std::endl;
    }
    // The one just written is the newest of all.
    if (dated.size() + 1 <= keptReplays) return;
    std::sort(dated.begin(), dated.end(), olderThan);
    // Another instance may be pruning too: a file already gone is no failure.
    for (std::size_t i = 0; i + keptReplays < dated.size() + 1; ++i) fs::remove(dated[i].path, error);
}

}  // namespace

void keepReplay(const std::string& folder, const std::vector<std::uint8_t>& image, const std::int32_t floor,
                const std::int32_t score) {
    if (folder.empty()) return;  // the player's files are not kept in this run
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        warn("cannot create " + folder + ": " + error.message());
        return;
    }
    // One line for both files: on a full disk they fail alike.
    std::string fault;
    if (floor > 0) {
        try {
            removeOldest(folder, writeNewRecording(folder, "", stampOf(std::time(nullptr)), floor, score, image));
        } catch (const util::Exception& e) {
            fault = e.what();
        }
    }
    const std::string last = (fs::path(folder) / "last.rep").string();
    try {
        util::replaceFile(last, contentOf(image));
    } catch (const util::Exception& e) {
        fault = fault.empty() ? e.what() : fault + "; nor is " + last;
    }
    if (!fault.empty()) warn(fault);
}

}  // namespace app::replays
