// The lock that lets one copy of the game at a time change scores.txt: flock on scores.txt.lock.
#pragma once

#include <string>

namespace app::bestruns {

// Held from construction to destruction. Another copy holding it is waited for: quietly for a
// second, then after one line on stderr for as long as it takes, so that no run is dropped. Where
// the lock file can't be made (a read-only folder) the table is changed without it, and the write
// that follows says what is wrong.
class ScoresLock {
public:
    explicit ScoresLock(const std::string& scoresPath);
    ~ScoresLock();
    ScoresLock(const ScoresLock&) = delete;
    ScoresLock& operator=(const ScoresLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace app::bestruns
