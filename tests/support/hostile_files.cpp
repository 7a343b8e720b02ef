// The hostile player files, made for real on the disk.
#include "support/hostile_files.hpp"

#include <sys/stat.h>

#include <fstream>
#include <stdexcept>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

void folder(const fs::path& path, std::size_t) { fs::create_directories(path); }

// The constant /dev paths aside, a FIFO is the one kind here made by a system call, whose failure
// would otherwise go unnoticed.
void fifo(const fs::path& path, std::size_t) {
    if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path.string());
}

void nullDevice(const fs::path& path, std::size_t) { fs::create_symlink("/dev/null", path); }

void zeroDevice(const fs::path& path, std::size_t) { fs::create_symlink("/dev/zero", path); }

void overTheCap(const fs::path& path, const std::size_t cap) {
    std::ofstream(path).close();
    // One byte over the cap, the smallest size that must be refused: a cap of 1000 gives 1001.
    fs::resize_file(path, cap + 1);
}

void unreadable(const fs::path& path, std::size_t) {
    // Written before the permissions go, with a plain setting as content, so that only the
    // permissions stand in the way of reading it.
    std::ofstream(path) << "mute = on\n";
    fs::permissions(path, fs::perms::none);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references to its
// entries stay good.
const std::vector<HostileFile>& hostileFiles() {
    static const std::vector<HostileFile> files = {
        {"folder", folder, "a folder, not ", true},
        {"FIFO", fifo, "a FIFO, not ", true},
        {"device", nullDevice, "a device, not ", true},
        {"link to /dev/zero", zeroDevice, "a device, not ", true},
        {"over the cap", overTheCap, " bytes, more than ", true},
        {"unreadable", unreadable, "Permission denied", false},
    };
    return files;
}

}  // namespace testsupport
