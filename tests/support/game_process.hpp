// Runs the real game binary on the (virtual) display from a scratch folder and watches its window.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/scratch_folder.hpp"

namespace testsupport {

// The game executable ($QUILLON_BINARY) started in tree.run() with stdout and stderr captured in files.
class GameProcess {
public:
    // environment: extra NAME=value settings on top of this process's environment; arguments: the
    // command line after the program's name.
    explicit GameProcess(const ScratchFolder& tree,
                         const std::vector<std::pair<std::string, std::string>>& environment = {},
                         const std::vector<std::string>& arguments = {});
    ~GameProcess();  // kills the game if it is still running
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Waits up to timeoutSeconds for the exit; the exit status, or -1 for a timeout or a signal.
    // Once the game has ended, every later call gives the same status.
    int waitExit(double timeoutSeconds);
    std::string standardError() const;
    std::string standardOutput() const;

    // The visible window of class "fukami" that belongs to this process, 0 if none (yet).
    unsigned long window() const;
    // The same, waited for: 0 if none within the time.
    unsigned long waitForWindow(double timeoutSeconds) const;

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    int exitStatus_ = -1;
    std::filesystem::path stderrPath_;
    std::filesystem::path stdoutPath_;
};

// Waits up to timeoutSeconds for file to be there. The program's --screenshot N FILE writes FILE once
// it has drawn frame N: this is how a test waits on the program's frames rather than on the clock.
bool waitForFile(const std::filesystem::path& file, double timeoutSeconds);

// The longest the end-to-end tests wait for the game's window and for its end: well beyond what a
// loaded machine takes for start-up, the first frames and a clean exit.
constexpr double windowTimeout = 30;
constexpr double exitTimeout = 30;

// Starts the game like GameProcess, again as retryOnBusyDisplay (busy_display.hpp) does when it could
// not reach the display.
std::unique_ptr<GameProcess> startGame(
    const ScratchFolder& tree,
    const std::vector<std::pair<std::string, std::string>>& environment = {},
    const std::vector<std::string>& arguments = {});

// How a run of the program to its end went: its exit status (-1 for a timeout) and what it wrote.
struct Finished {
    int status;
    std::string out;
    std::string err;
};

// Runs the program in tree with arguments until it ends (two minutes at most), with neither a usable
// display nor an audio driver: a command that opened either would fail.
Finished runWithoutDisplay(const ScratchFolder& tree, const std::vector<std::string>& arguments);

// Runs a shell command and returns what it wrote to standard output.
std::string shellOutput(const std::string& command);

// Width and height of an X window as xdotool reports them; {0, 0} when it can't be read.
std::pair<int, int> windowSize(unsigned long window);

}  // namespace testsupport
