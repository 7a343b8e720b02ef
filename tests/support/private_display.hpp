// A virtual X server of the test's own, so that no other test's window covers the game or takes its input.
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

// Starts Xvfb on a free display number and points DISPLAY at it for this process and everything it
// starts; the destructor stops the server and restores the previous DISPLAY.
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    const std::string& name() const { return name_; }  // e.g. ":3"

private:
    pid_t pid_ = -1;
    std::string name_;
    std::string previous_;
    bool hadPrevious_ = false;
};

}  // namespace testsupport
