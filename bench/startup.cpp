// Start-up time of the real game: from spawning the binary to its first swapped frame on the screen.
//
// The X server must be an Xvfb whose screen lives in a file (-fbdir, black root -br): the probe maps
// that file and watches the window area until its pixels stop being the black root, which happens
// only when the first buffer swap puts the first frame on the screen. Nothing in the game is changed
// or instrumented for this.
//
// Usage: startup_bench <game binary> <Xvfb fbdir> <runs>   (working directory: beside res/)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The screen file Xvfb keeps in XWD form: a header of 32-bit fields, a colour map, then the pixels.
class ScreenFile {
public:
    explicit ScreenFile(const std::string& path) {
        const int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0) fail("cannot open " + path);
        struct stat info {};
        fstat(fd, &info);
        size_ = static_cast<std::size_t>(info.st_size);
        data_ = static_cast<const std::uint8_t*>(mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd, 0));
        close(fd);
        if (data_ == MAP_FAILED) fail("cannot map " + path);
        // The header size is small: that tells the byte order of the fields.
        bigEndian_ = field(0) > 0xFFFF;
        const std::uint32_t headerSize = field(0);
        bitsPerPixel_ = field(11);
        bytesPerLine_ = field(12);
        const std::uint32_t colours = field(19);
        pixels_ = headerSize + colours * 12;
        if (bitsPerPixel_ != 32) fail("the probe reads 32-bit screens only (Xvfb -screen 0 WxHx24)");
    }

    std::uint32_t pixel(int x, int y) const {
        const std::size_t at = pixels_ + static_cast<std::size_t>(y) * bytesPerLine_ + static_cast<std::size_t>(x) * 4;
        std::uint32_t p;
        __builtin_memcpy(&p, data_ + at, 4);
        return p & 0xFFFFFF;
    }

    // Any of a grid of points inside the 640 x 480 window at the screen's top-left corner is lit.
    bool windowDrawn() const {
        for (int y = 30; y < 480; y += 60)
            for (int x = 40; x < 640; x += 80)
                if (pixel(x, y) != 0) return true;
        return false;
    }

    [[noreturn]] static void fail(const std::string& message) {
        std::fprintf(stderr, "startup_bench: %s\n", message.c_str());
        std::exit(2);
    }

private:
    std::uint32_t field(int index) const {
        std::uint32_t v;
        __builtin_memcpy(&v, data_ + 4 * index, 4);
        return bigEndian_ ? __builtin_bswap32(v) : v;
    }

    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    bool bigEndian_ = false;
    std::uint32_t bitsPerPixel_ = 0;
    std::uint32_t bytesPerLine_ = 0;
    std::size_t pixels_ = 0;
};

// Milliseconds from spawning the game to its first frame on the screen, the game then ended; a
// negative value when the game ended before showing a frame.
double measureOnce(const std::string& binary, const ScreenFile& screen) {
    if (screen.windowDrawn()) ScreenFile::fail("the screen is not black before the start");
    char* const argv[] = {const_cast<char*>(binary.c_str()), nullptr};
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv, environ) != 0)
        ScreenFile::fail("cannot start " + binary);
    while (!screen.windowDrawn()) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return -1;
        if (Clock::now() - start > std::chrono::seconds(30)) ScreenFile::fail("no frame within 30 s");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // The window is gone once the process is; let the server clear the area before the next run.
    for (int i = 0; i < 5000 && screen.windowDrawn(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) ScreenFile::fail("usage: startup_bench <game binary> <Xvfb fbdir> <runs>");
    const ScreenFile screen(std::string(argv[2]) + "/Xvfb_screen0");
    const int runs = std::max(1, std::atoi(argv[3]));
    std::vector<double> times;
    int refused = 0;
    while (static_cast<int>(times.size()) < runs) {
        const double ms = measureOnce(argv[1], screen);
        // A busy virtual X server now and then refuses the game its connection: try again.
        if (ms < 0 && ++refused > 3) ScreenFile::fail("the game keeps ending before its first frame");
        if (ms >= 0) times.push_back(ms);
    }
    const double first = times.front();
    std::sort(times.begin(), times.end());
    std::printf("startup_ms first=%.1f median=%.1f max=%.1f runs=%d refused=%d\n", first,
                times[times.size() / 2], times.back(), runs, refused);
    return 0;
}
