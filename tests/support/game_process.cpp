// Runs the real game binary from a scratch folder; window lookup through xdotool and xprop.
#include "support/game_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/busy_display.hpp"

namespace fs = std::filesystem;

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, so that setting the system time neither shortens nor stretches a
// wait.
bool elapsed(const Clock::time_point start, const double seconds) {
    return std::chrono::duration<double>(Clock::now() - start).count() > seconds;
}

}  // namespace

GameProcess::GameProcess(const ScratchFolder& tree,
                         const std::vector<std::pair<std::string, std::string>>& environment,
                         const std::vector<std::string>& arguments)
    : stderrPath_(tree.path() / "stderr.txt"), stdoutPath_(tree.path() / "stdout.txt") {
    const char* const binary = std::getenv("QUILLON_BINARY");
    if (binary == nullptr) throw std::runtime_error("QUILLON_BINARY is not set");
    // The strings are made before the fork and stay alive until execv, since argv and the open
    // calls only borrow their characters.
    const std::string runDir = tree.run().string();
    const std::string errPath = stderrPath_.string();
    const std::string outPath = stdoutPath_.string();
    std::vector<char*> argv{const_cast<char*>(binary)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // Set in the child alone, so the test's own environment stays as it was; of two entries
        // with one name the later wins.
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The output files are opened before the change of folder, so relative paths to them still
        // hold. execv comes after it: a relative QUILLON_BINARY is looked up from the run folder.
        if (err < 0 || dup2(err, STDERR_FILENO) < 0 || out < 0 || dup2(out, STDOUT_FILENO) < 0 ||
            chdir(runDir.c_str()) != 0)
            _exit(127);
        execv(binary, argv.data());
        // _exit rather than exit, so that the child neither runs the test process's exit handlers
        // nor flushes its copied output buffers. A failed start thus shows up as exit status 127
        // in waitExit.
        _exit(127);
    }
}

GameProcess::~GameProcess() {
    // Once waitExit has collected the exit, the system may give the pid to another process, so it
    // must not be signalled again. The waitpid after the kill leaves no zombie behind.
    if (!exited_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

int GameProcess::waitExit(const double timeoutSeconds) {
    const Clock::time_point start = Clock::now();
    while (!exited_ && !elapsed(start, timeoutSeconds)) {
        int status = 0;
        // WNOHANG makes waitpid return 0 while the game runs, so the loop can keep an eye on the
        // timeout.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    return exited_ ? exitStatus_ : -1;
}

namespace {

// A file that can't be opened gives an empty string.
std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string GameProcess::standardError() const { return contentOf(stderrPath_); }

std::string GameProcess::standardOutput() const { return contentOf(stdoutPath_); }

unsigned long GameProcess::window() const {
    // Several games may share the display: the one whose _NET_WM_PID is ours.
    const std::string pidText = std::to_string(pid_);
    std::istringstream windows(shellOutput("xdotool search --onlyvisible --class '^fukami$' 2>/dev/null"));
    unsigned long window = 0;
    while (windows >> window) {
        const std::string owner = shellOutput("xprop -id " + std::to_string(window) + " _NET_WM_PID 2>/dev/null");
        // xprop ends its line with "= 1234": the "= " before and the line break after keep pid 234
        // or 123 from matching 1234.
        if (owner.find("= " + pidText + "\n") != std::string::npos) return window;
    }
    return 0;
}

// Looks again every 100 ms, as each look starts xdotool and an xprop for each window found.
unsigned long GameProcess::waitForWindow(const double timeoutSeconds) const {
    const Clock::time_point start = Clock::now();
    while (!elapsed(start, timeoutSeconds)) {
        if (const unsigned long found = window()) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}

std::unique_ptr<GameProcess> startGame(
    const ScratchFolder& tree, const std::vector<std::pair<std::string, std::string>>& environment,
    const std::vector<std::string>& arguments) {
    // Only X11: SDL would otherwise fall back to a text-terminal driver when the display refuses.
    std::vector<std::pair<std::string, std::string>> settings = {{"SDL_VIDEODRIVER", "x11"}};
    // The caller's settings come last, so an SDL_VIDEODRIVER among them replaces x11.
    settings.insert(settings.end(), environment.begin(), environment.end());
    std::unique_ptr<GameProcess> game;
    retryOnBusyDisplay([&] {
        // A further attempt comes only after the former game has ended, so the two never write to
        // the same output files at once. After a third refusal the caller gets the ended game,
        // with its status and error text still to be read.
        game = std::make_unique<GameProcess>(tree, settings, arguments);
        // Its window up, or still running after a second, or ended for another reason than a display
        // that refused SDL_Init (whose reason, SDL's, is in the line in every language).
        const Clock::time_point start = Clock::now();
        while (game->waitExit(0.1) < 0) {
            if (elapsed(start, 1.0) || game->window() != 0) return true;
        }
        const std::string err = game->standardError();
        return err.find("Couldn't open X11 display") == std::string::npos &&
               err.find("No available video device") == std::string::npos;
    });
    return game;
}

// True means that the file exists, not that its writer is done with it. A file already there is
// found even with a timeout of 0.
bool waitForFile(const fs::path& file, const double timeoutSeconds) {
    const Clock::time_point start = Clock::now();
    while (!fs::exists(file)) {
        if (elapsed(start, timeoutSeconds)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

Finished runWithoutDisplay(const ScratchFolder& tree, const std::vector<std::string>& arguments) {
    GameProcess program(tree, {{"DISPLAY", ":9999"}, {"SDL_AUDIODRIVER", "none"}}, arguments);
    // The output is read after the wait, so it is whole when the program ended by itself; after a
    // timeout it is what was written so far, and the destructor kills the program.
    const int status = program.waitExit(120);
    return {status, program.standardOutput(), program.standardError()};
}

// Empty too when the pipe can't be opened. The command's exit status is dropped, so a failing
// command shows only by its output.
std::string shellOutput(const std::string& command) {
    FILE* const pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string out;
    char chunk[256];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, n);
    pclose(pipe);
    return out;
}

std::pair<int, int> windowSize(const unsigned long window) {
    const std::string text = shellOutput("xdotool getwindowgeometry " + std::to_string(window));
    const std::size_t at = text.find("Geometry: ");
    int w = 0;
    int h = 0;
    // "Geometry: 640x480" gives {640, 480}; without such a line both stay 0.
    if (at != std::string::npos) std::sscanf(text.c_str() + at, "Geometry: %dx%d", &w, &h);
    return {w, h};
}

}  // namespace testsupport
