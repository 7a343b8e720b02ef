// Reading a player's file whole, refusing what can't be one before it can block or fill the memory.
#include "util/saferead.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace util {

namespace {

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
    UTIL_THROW(UnreadableFile, path + ": " + why);
}

const char* typeOf(const mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

void check(const std::string& path, const struct stat& st, const FileKind& kind) {
    if (!S_ISREG(st.st_mode)) refuse(path, std::string(typeOf(st.st_mode)) + ", not " + kind.name);
    if (static_cast<std::uintmax_t>(st.st_size) > kind.cap) {
        refuse(path, std::to_string(st.st_size) + " bytes, more than " + kind.holder + " holds (at most " +
                         std::to_string(kind.cap) + ")");
    }
}

class Descriptor {
public:
    explicit Descriptor(const int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    const int fd_;
};

}  // namespace

std::optional<std::string> readPlayerFile(const std::string& path, const FileKind& kind) {
    // Looked at before it is opened: opening a FIFO waits for a writer, a device may do anything.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return std::nullopt;
        refuse(path, std::strerror(errno));
    }
    check(path, st, kind);
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) return std::nullopt;  // gone since
        refuse(path, std::strerror(errno));
    }
    // Checked again on what was opened, which may have been put there since.
    if (fstat(file.get(), &st) != 0) refuse(path, std::strerror(errno));
    check(path, st, kind);
    // One byte more than the size shows a file that grew meanwhile, up to one byte past the cap.
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t size = 0;
    for (;;) {
        if (size == bytes.size()) {
            if (size > kind.cap) {
                refuse(path, std::string("more than ") + kind.holder + " holds (at most " + std::to_string(kind.cap) +
                                 " bytes)");
            }
            bytes.resize(std::min(2 * size, kind.cap + 1));
        }
        const ssize_t n = read(file.get(), bytes.data() + size, bytes.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) refuse(path, std::string("cannot be read: ") + std::strerror(errno));
        if (n == 0) break;
        size += static_cast<std::size_t>(n);
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace util
