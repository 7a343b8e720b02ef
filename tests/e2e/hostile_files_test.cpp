// The real program with each of the player's files made hostile in turn (a folder, a FIFO, devices,
// a file over its size, one it can't read, and harmless oddities an editor leaves): it starts and
// plays, says in at most one line what is wrong naming the file, ends cleanly and leaves the file
// as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/game_process.hpp"
#include "support/hostile_files.hpp"
#include "support/private_display.hpp"
#include "support/x_window.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One of the files the game reads, and how it is read in a short session.
struct Reader {
    const char* file;
    std::size_t cap;
    bool openTables;  // scores.txt is read when a table is needed: H at the title opens them
};

// A file's kind, size and content (for a regular one), to compare before and after.
std::string stateOf(const fs::path& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return "missing";
    std::string state = std::to_string(st.st_mode) + " " + std::to_string(st.st_size);
    if (S_ISLNK(st.st_mode)) return state + " -> " + fs::read_symlink(path).string();
    if (S_ISREG(st.st_mode) && st.st_size < (1 << 20)) {
        std::ifstream in(path, std::ios::binary);
        state += " " + std::string(std::istreambuf_iterator<char>(in), {});
    }
    return state;
}

// Named in the test's name rather than shown as bytes.
void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.file; }

std::size_t lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

class HostileFiles : public ::testing::TestWithParam<Reader> {
protected:
    void press(const unsigned long window, const char* key, const std::chrono::milliseconds held = 100ms) const {
        testsupport::sendKey(window, key, true);
        std::this_thread::sleep_for(held);
        testsupport::sendKey(window, key, false);
        std::this_thread::sleep_for(200ms);
    }

    // A session: the title, a walk, the tables where the reader needs them, a close. Returns what
    // the game said on stderr; the case fails when the game doesn't come up or end with status 0.
    std::string session(const testsupport::ScratchFolder& tree) const {
        // Frame 30 of the title drawn: start-up, which reads the settings and the record, is over.
        const fs::path frame = tree.path() / "frame-30.bmp";
        const std::unique_ptr<testsupport::GameProcess> game =
            testsupport::startGame(tree, {}, {"--screenshot", "30", frame.string()});
        const unsigned long window = game->waitForWindow(30);
        EXPECT_NE(window, 0u) << "no window (waiting on the file?): " << game->standardError();
        if (window == 0) return game->standardError();
        EXPECT_TRUE(testsupport::waitForFile(frame, 30)) << "frame 30 not drawn: " << game->standardError();
        press(window, "d", 500ms);        // it plays: the player walks
        if (GetParam().openTables) {
            press(window, "h");
            std::this_thread::sleep_for(500ms);
            press(window, "Escape");
        }
        EXPECT_TRUE(testsupport::requestClose(window));
        EXPECT_EQ(game->waitExit(30), 0) << game->standardError();
        return game->standardError();
    }

    const testsupport::PrivateDisplay display_;
};

TEST_P(HostileFiles, EachIsRefusedInOneLineNamingItAndTheGamePlaysOn) {
    const Reader& reader = GetParam();
    for (const testsupport::HostileFile& hostile : testsupport::hostileFiles()) {
        SCOPED_TRACE(hostile.name);
        if (!hostile.readableByRoot && geteuid() == 0) continue;
        const testsupport::ScratchFolder tree = testsupport::programTree();
        const fs::path path = tree.run() / reader.file;
        hostile.make(path, reader.cap);
        const std::string before = stateOf(path);
        const std::string said = session(tree);
        EXPECT_EQ(lines(said), 1u) << said;
        EXPECT_NE(said.find(std::string(reader.file) + ": "), std::string::npos) << said;
        EXPECT_NE(said.find(hostile.said), std::string::npos) << said;
        EXPECT_EQ(stateOf(path), before) << "the file as it was";
        // Neither the FIFO's writer awaited nor a device read: nothing else took the file's place.
        EXPECT_FALSE(fs::exists(tree.run() / (std::string(reader.file) + ".unread")));
    }
}

// What an editor leaves in a file is no reason to refuse it.
TEST_P(HostileFiles, AByteOrderMarkAndCommentsCostAtMostALineOfTheirOwn) {
    const Reader& reader = GetParam();
    const std::string file = reader.file;
    struct Case {
        std::string content;
        std::size_t lines;  // said on stderr
        const char* said;   // in that line
    };
    std::vector<Case> cases;
    if (file == "settings.txt") {
        cases = {{"\xef\xbb\xbfmute = on\n", 0, ""},
                 {"# mine\n\n# autofire = on\nmute = on \n", 0, ""}};
    } else if (file == "save.txt") {
        cases = {{"\xef\xbb\xbfgameclear", 0, ""}, {"# gameclear\n", 0, ""}};
    } else {
        const std::string entry = "normal 1840 3 lost 2026-12-15 06:58:12 3600 -\n";
        cases = {{"\xef\xbb\xbf" "fukami scores 1\n" + entry, 0, ""},
                 {"# mine\n\n  fukami scores 1 \r\n" + entry, 0, ""}};
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.substr(0, 20));
        const testsupport::ScratchFolder tree = testsupport::programTree();
        const fs::path path = tree.run() / file;
        std::ofstream(path, std::ios::binary) << c.content;
        const std::string before = stateOf(path);
        const std::string said = session(tree);
        EXPECT_EQ(lines(said), c.lines) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(stateOf(path), before);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReader, HostileFiles,
                         ::testing::Values(Reader{"settings.txt", std::size_t{4} << 20, false},
                                           Reader{"save.txt", 4096, false},
                                           Reader{"scores.txt", std::size_t{4} << 20, true}),
                         [](const ::testing::TestParamInfo<Reader>& info) {
                             const std::string file = info.param.file;
                             return file.substr(0, file.find('.'));
                         });

}  // namespace
