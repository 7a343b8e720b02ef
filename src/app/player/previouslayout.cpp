// Moving the player's files out of the layout of an earlier installed version.
#include "app/player/previouslayout.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "quillon/language.hpp"
#include "util/exception.hpp"

namespace app::player {

namespace fs = std::filesystem;

namespace {

using quillon::translateUtf8;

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

[[noreturn]] void fail(const std::string& what, const int error, const std::string& after = {}) {
    UTIL_THROW(util::Exception, what + ": " + std::strerror(error) + after);
}

void syncFolder(const fs::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The file's bytes into a new file to, on the disk before this returns.
void copyFile(const fs::path& from, const fs::path& to) {
    const int in = open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) fail("cannot read " + from.string(), errno);
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int error = errno;
        close(in);
        fail("cannot write " + to.string(), error);
    }
    struct stat st {};
    char chunk[65536];
    int error = fstat(in, &st) == 0 ? 0 : errno;
    for (ssize_t n = 0; error == 0 && (n = read(in, chunk, sizeof chunk)) != 0;) {
        if (n < 0) {
            if (errno != EINTR) error = errno;
            continue;
        }
        for (ssize_t done = 0; error == 0 && done < n;) {
            const ssize_t written = write(out, chunk + done, static_cast<std::size_t>(n - done));
            if (written < 0 && errno != EINTR) error = errno;
            if (written > 0) done += written;
        }
    }
    if (error == 0 && (fchmod(out, st.st_mode & 07777) != 0 || fsync(out) != 0)) error = errno;
    close(in);
    if (close(out) != 0 && error == 0) error = errno;
    if (error != 0) fail("cannot copy " + from.string() + " to " + to.string(), error);
}

// from as it is, a folder with everything in it, at the new path to.
void copyTree(const fs::path& from, const fs::path& to) {
    std::error_code error;
    switch (kind(from)) {
    case fs::file_type::symlink:
        fs::copy_symlink(from, to, error);
        check(error, "cannot copy " + from.string() + " to " + to.string());
        return;
    case fs::file_type::regular:
        copyFile(from, to);
        return;
    case fs::file_type::directory: {
        fs::create_directory(to, from, error);
        check(error, "cannot make the folder " + to.string());
        for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
            copyTree(it->path(), to / it->path().filename());
        }
        check(error, "cannot read the folder " + from.string());
        syncFolder(to);
        return;
    }
    default:
        UTIL_THROW(util::Exception, "cannot copy " + from.string() + ": not a file, a folder or a link");
    }
}

// Renamed in one step. The config and data homes may lie on different file systems, where it takes
// a copy: made under a temporary name beside the new place, on the disk, then given its name, and
// only then is the old one removed, so that a failure (a full disk) leaves the old one whole where
// it was and nothing half-copied in the new place.
void move(const fs::path& from, const fs::path& to) {
    const std::string failed = "cannot move " + from.string() + " to " + to.string();
    if (rename(from.c_str(), to.c_str()) == 0) return;
    if (errno != EXDEV) fail(failed, errno, "; " + from.string() + " stays where it was");
    const fs::path temporary = to.parent_path() / ("." + to.filename().string() + ".moving-" + std::to_string(getpid()));
    std::error_code error;
    fs::remove_all(temporary, error);  // left by a copy of this name that stopped half way
    try {
        copyTree(from, temporary);
        // Never over what took the name meanwhile; a file system without the no-replace rename
        // gets the plain one when the name is free.
        const bool renamed = renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ||
                             (errno == EINVAL && kind(to) == fs::file_type::not_found &&
                              rename(temporary.c_str(), to.c_str()) == 0);
        if (!renamed) fail("cannot rename " + temporary.string() + " to " + to.string(), errno);
    } catch (const util::Exception& e) {
        fs::remove_all(temporary, error);
        UTIL_THROW(util::Exception, failed + ": " + e.what() + "; " + from.string() + " stays where it was");
    }
    syncFolder(to.parent_path());
    fs::remove_all(from, error);
    check(error, "cannot remove " + from.string() + " after its copy to " + to.string());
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
    // TRANSLATORS: a failed start; the link of an earlier version's layout, the system's reason follows.
    check(error, translateUtf8("リンク %s を消せません", {link.string()}));

    const fs::path run = dataFolder / "run";
    if (kind(run) != fs::file_type::directory) return {};
    struct Old {
        const char* name;
        const std::string& now;
    };
    std::string moved;
    for (const Old& old : {Old{"save.txt", files.save}, Old{"settings.txt", files.settings}, Old{"replays", files.replays}}) {
        try {
            if (!moveInto(run / old.name, old.now)) continue;
        } catch (const util::Exception& e) {
            if (moved.empty()) throw;
            // TRANSLATORS: a move that failed after others were done: why, then the files moved already.
            UTIL_THROW(util::Exception, translateUtf8("%s（移動済み: %s）", {e.what(), moved}));
        }
        // TRANSLATORS: one file moved (its name, its new place); the game joins them with ", ".
        moved += (moved.empty() ? "" : ", ") + translateUtf8("%s を %s へ", {old.name, old.now});
    }
    if (fs::is_empty(run, error)) fs::remove(run, error);
    // TRANSLATORS: a failed start; the folder of an earlier version's layout, the system's reason follows.
    check(error, translateUtf8("フォルダ %s を消せません", {run.string()}));
    if (moved.empty()) return {};
    // TRANSLATORS: the folder they moved from, then what moved where.
    return translateUtf8("前の版のファイルを %s から移しました: %s", {run.string(), moved});
}

}  // namespace app::player
