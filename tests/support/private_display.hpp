// A virtual X server of the test's own, so that no other test's window covers the game or takes its input.
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

// Starts Xvfb on a free display number and points DISPLAY at it for this process and everything it
// starts; the destructor stops the server and restores the previous DISPLAY. The screen is Xvfb's
// "WIDTHxHEIGHTxDEPTH", by default room for the doubled 1280 x 960 window.
class PrivateDisplay {
public:
    explicit PrivateDisplay(const std::string& screen = "1600x1200x24");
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
