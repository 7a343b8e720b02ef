// Taking turns at scores.txt between copies of the game.
#include "app/bestruns/scoreslock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <iostream>
#include <thread>

namespace app::bestruns {

namespace {

bool take(const int fd, const int how) {
    for (;;) {
        if (flock(fd, how) == 0) return true;
        if (errno != EINTR) return false;
    }
}

}  // namespace

ScoresLock::ScoresLock(const std::string& scoresPath) {
    const std::string path = scoresPath + ".lock";
    // The lock file stays: removing it would let a third copy lock a new file while the second
    // still waits on the old one.
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd_ < 0) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    bool held = false;
    do {
        if (take(fd_, LOCK_EX | LOCK_NB)) return;
        held = errno == EWOULDBLOCK;
        if (held) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (held && Clock::now() - start < std::chrono::seconds(1));
    if (held) {
        std::cerr << "fukami: warning: another copy of the game has held " << path
                  << " for more than a second; the best run waits for it" << std::endl;
        if (take(fd_, LOCK_EX)) return;
    }
    // A file system without locks: the table is changed as it would be by one copy alone.
    close(fd_);
    fd_ = -1;
}

ScoresLock::~ScoresLock() {
    if (fd_ >= 0) close(fd_);  // closing releases the lock
}

}  // namespace app::bestruns
