// Whole-or-nothing writes: a temporary file beside the target, synced, then renamed over it.
#include "util/safefile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "util/exception.hpp"

namespace util {

namespace fs = std::filesystem;

namespace {

std::string cannotWrite(const std::string& path, const std::string& why) { return "cannot write " + path + ": " + why; }

// Symbolic links followed to the file they name (which need not exist yet), so that the new file
// takes the link's target's place and the link stays.
std::string linkTarget(const std::string& path) {
    fs::path at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at.string();
        std::error_code error;
        const fs::path next = fs::read_symlink(at, error);
        if (error) UTIL_THROW(Exception, cannotWrite(path, error.message()));
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    UTIL_THROW(Exception, cannotWrite(path, std::strerror(ELOOP)));
}

std::string folderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

mode_t newFileMode() {
    // The only way to read the mask is to set it; nothing else in the program creates files meanwhile.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A file under a unique name beside the target, removed again unless it was renamed into place.
class Temporary {
public:
    // Failures name path, the file as the caller knows it; the temporary file goes beside target.
    Temporary(const std::string& folder, const std::string& target, const std::string& path) : path_(path) {
        temporary_ = folder + "/." + fs::path(target).filename().string() + ".XXXXXX";
        fd_ = mkostemp(temporary_.data(), O_CLOEXEC);
        if (fd_ < 0) fail();
    }
    ~Temporary() {
        if (fd_ >= 0) close(fd_);
        if (!temporary_.empty()) unlink(temporary_.c_str());
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // Written, given its mode and synced: what the rename puts in place is on the disk already.
    void write(std::string_view content, mode_t mode) {
        for (std::size_t done = 0; done < content.size();) {
            const ssize_t n = ::write(fd_, content.data() + done, content.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) fail();
            done += static_cast<std::size_t>(n);
        }
        if (fchmod(fd_, mode) != 0 || fsync(fd_) != 0) fail();
        const int fd = fd_;
        fd_ = -1;
        if (close(fd) != 0) fail();
    }
    const std::string& path() const { return temporary_; }
    // Renamed into place: nothing left to remove.
    void placed() { temporary_.clear(); }
    [[noreturn]] void fail() const { UTIL_THROW(Exception, cannotWrite(path_, std::strerror(errno))); }

private:
    std::string path_;
    std::string temporary_;
    int fd_ = -1;
};

// The rename is on the disk once the folder is: without this a crash could bring back the old file.
// A file system that can't sync a folder has the new file in place all the same.
void syncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Puts the written temporary file in place under name unless a file has that name: a hard link
// fails when it would replace one. Where the file system has no hard links, the name is claimed by
// creating it exclusively and then replaced. False when the name is taken.
bool placeUnlessTaken(Temporary& temporary, const std::string& name, mode_t mode) {
    if (link(temporary.path().c_str(), name.c_str()) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK) temporary.fail();
    const int claimed = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (claimed < 0 && errno == EEXIST) return false;
    if (claimed < 0) temporary.fail();
    close(claimed);
    if (rename(temporary.path().c_str(), name.c_str()) != 0) {
        const int error = errno;
        unlink(name.c_str());
        errno = error;
        temporary.fail();
    }
    temporary.placed();
    return true;
}

}  // namespace

void replaceFile(const std::string& path, const std::string_view content) {
    const std::string target = linkTarget(path);
    mode_t mode = newFileMode();
    struct stat st {};
    if (stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) UTIL_THROW(Exception, cannotWrite(path, "not a regular file"));
        // Write permission for this user, and for anyone at all: root may write anything, but a file
        // nobody may write was made read-only on purpose.
        if (access(target.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0) {
            UTIL_THROW(Exception, cannotWrite(path, "the file is read-only (kept as it is)"));
        }
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        UTIL_THROW(Exception, cannotWrite(path, std::strerror(errno)));
    }
    const std::string folder = folderOf(target);
    Temporary temporary(folder, target, path);
    temporary.write(content, mode);
    if (rename(temporary.path().c_str(), target.c_str()) != 0) temporary.fail();
    temporary.placed();
    syncFolder(folder);
}

std::string createNewFile(const std::string& folder, const std::function<std::string(int)>& name, const int tries,
                          const std::string_view content) {
    const std::string first = folder + "/" + name(0);
    const mode_t mode = newFileMode();
    Temporary temporary(folder, first, first);
    temporary.write(content, mode);
    for (int attempt = 0; attempt < tries; ++attempt) {
        const std::string chosen = name(attempt);
        if (placeUnlessTaken(temporary, folder + "/" + chosen, mode)) {
            syncFolder(folder);
            return chosen;
        }
    }
    UTIL_THROW(Exception, cannotWrite(first, "every name of it is taken"));
}

}  // namespace util
