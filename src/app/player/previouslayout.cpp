// Moving the player's files out of the layout of an earlier installed version.
#include "app/player/previouslayout.hpp"

#include <system_error>
#include <vector>

#include "util/exception.hpp"

namespace app::player {

namespace fs = std::filesystem;

namespace {

void check(const std::error_code& error, const std::string& what) {
    UTIL_ENFORCE_MSG(!error, what + ": " + error.message());
}

// What the path itself is (a link is not followed); not_found when there is nothing.
fs::file_type kind(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error == std::errc::no_such_file_or_directory) return fs::file_type::not_found;
    check(error, "cannot look at " + path.string());
    return status.type();
}

// Renamed in one step; the config and data homes may lie on different file systems, where it takes
// a copy.
void move(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error == std::errc::cross_device_link) {
        error.clear();
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
        if (!error) fs::remove_all(from, error);
    }
    check(error, "cannot move " + from.string() + " to " + to.string());
}

// True when anything moved.
bool moveInto(const fs::path& from, const fs::path& to) {
    const fs::file_type old = kind(from), taken = kind(to);
    if (old == fs::file_type::not_found) return false;
    if (taken == fs::file_type::not_found) {
        move(from, to);
        return true;
    }
    if (old != fs::file_type::directory || taken != fs::file_type::directory) return false;
    // Listed first: the folder changes as its entries leave.
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(it->path());
    }
    check(error, "cannot read the folder " + from.string());
    bool moved = false;
    for (const fs::path& entry : entries) moved = moveInto(entry, to / entry.filename()) || moved;
    return moved;
}

}  // namespace

std::string movePreviousLayout(const fs::path& dataFolder, const PlayerFiles& files) {
    const fs::path link = dataFolder / "res";
    std::error_code error;
    if (kind(link) == fs::file_type::symlink) fs::remove(link, error);
    check(error, "cannot remove the link " + link.string());

    const fs::path run = dataFolder / "run";
    if (kind(run) != fs::file_type::directory) return {};
    struct Old {
        const char* name;
        const std::string& now;
    };
    std::string moved;
    for (const Old& old : {Old{"save.txt", files.save}, Old{"settings.txt", files.settings}, Old{"replays", files.replays}}) {
        if (moveInto(run / old.name, old.now)) moved += (moved.empty() ? "" : ", ") + std::string(old.name) + " to " + old.now;
    }
    if (fs::is_empty(run, error)) fs::remove(run, error);
    check(error, "cannot remove the folder " + run.string());
    if (moved.empty()) return {};
    return "the files of the earlier version moved from " + run.string() + ": " + moved;
}

}  // namespace app::player
