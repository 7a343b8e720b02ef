// The real program's command line: options, --verify of the golden recordings with neither display
// nor audio device, and every broken recording refused with one line and status 1.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "quillon/replay/replayfile.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/logicversion.hpp"
#include "support/game_process.hpp"

namespace {

namespace fs = std::filesystem;
namespace sortie = quillon::sortie;
using namespace quillon::replay;

using testsupport::Finished;
using testsupport::runWithoutDisplay;

int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

fs::path goldenFolder() { return fs::path(std::getenv("QUILLON_SOURCE_DIR")) / "tests" / "replays"; }

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// In every language: the texts are cosmetic, a recording checks the same whatever the game writes.
// The newest logic version's in tests/replays, and each earlier version's, which the program still
// plays, in tests/replays/v<version>.
TEST(ReplayCommand, GoldenRecordingsVerifyToTheirExpectedLines) {
    testsupport::ScratchFolder tree = testsupport::programTree();
    int checked = 0;
    std::set<std::uint32_t> versions;
    for (const auto& entry : fs::recursive_directory_iterator(goldenFolder())) {
        if (entry.path().extension() != ".rep") continue;
        const std::uint32_t version = readReplay(entry.path().string(), sortie::controls::recorded).header.logicVersion;
        const fs::path folder = entry.path().parent_path();
        const bool newest = folder == goldenFolder();
        EXPECT_EQ(version, newest ? sortie::logicVersion : std::stoul(folder.filename().string().substr(1))) << entry.path();
        versions.insert(version);
        fs::path expected = entry.path();
        expected.replace_extension(".expected");
        for (const std::vector<std::string>& language : {std::vector<std::string>{}, {"--lang", "en"}, {"--lang", "ja"}}) {
            SCOPED_TRACE(entry.path().filename().string() + (language.empty() ? "" : " " + language[1]));
            std::vector<std::string> arguments = language;
            arguments.insert(arguments.end(), {"--verify", entry.path().string()});
            const Finished run = runWithoutDisplay(tree, arguments);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, contentOf(expected)) << "a change of the game's outcomes shows here first: raise "
                                                        "logicVersion and run scripts/record-golden-replays.sh";
            EXPECT_EQ(run.err, "");
        }
        ++checked;
    }
    EXPECT_GE(checked, 6);
    EXPECT_EQ(versions.size(), static_cast<std::size_t>(sortie::logicVersion - sortie::oldestLogicVersion + 1))
        << "every version the program plays has its golden recordings";
    EXPECT_FALSE(fs::exists(tree.run() / "save.txt")) << "a check never writes the record";
    EXPECT_FALSE(fs::exists(tree.run() / "replays")) << "nor keeps a recording";
}

TEST(ReplayCommand, OptionsAndUsageErrors) {
    testsupport::ScratchFolder tree = testsupport::programTree();
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* out;  // found in standard output
        const char* err;  // the one line of standard error, or "" for none
    };
    const Case cases[] = {
        {{"--help"}, 0, "--verify FILE", ""},
        {{"--help"}, 0, "W A S D", ""},
        {{"--version"}, 0, "fukami " FUKAMI_VERSION "\n", ""},
        {{"--frobnicate"}, 2, "", "fukami: unknown option --frobnicate; usage: fukami [--replay FILE [--exit-at-end] | --verify FILE | --scores | --help | --version] [--screenshot N FILE]"},
        {{"--verify"}, 2, "", "--verify needs a FILE"},
        // An empty name is no file: taken as none, the game would start and write last.rep.
        {{"--verify", ""}, 2, "", "fukami: --verify needs a FILE; usage: "},
        {{"--replay", ""}, 2, "", "fukami: --replay needs a FILE; usage: "},
        {{"--replay", "", "--exit-at-end"}, 2, "", "fukami: --replay needs a FILE; usage: "},
        {{"--exit-at-end"}, 2, "", "--exit-at-end goes with --replay"},
        {{"--verify", "a.rep", "--replay", "b.rep"}, 2, "", "one recording at a time"},
        {{"game.rep"}, 2, "", "unexpected argument game.rep"},
        {{"--lang"}, 2, "", "--lang needs a LANGUAGE (ja, en)"},
        {{"--lang", "de", "--verify", "a.rep"}, 2, "", "--lang de: no such language (ja, en)"},
        {{"--help"}, 0, "--lang LANGUAGE", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const Finished run = runWithoutDisplay(tree, c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        if (*c.err == '\0') {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(lineCount(run.err), 1) << run.err;
            EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        }
        EXPECT_FALSE(fs::exists(tree.run() / "replays")) << "nothing recorded";
    }
}

// The golden lost game, changed by spoil and written with a fresh checksum unless raw.
struct Broken {
    const char* name;
    void (*spoil)(Recording&, std::vector<std::uint8_t>&);
    const char* message;
};

TEST(ReplayCommand, BrokenRecordingsGetOneLineAndStatusOne) {
    testsupport::ScratchFolder tree = testsupport::programTree();
    const std::string golden = contentOf(goldenFolder() / "lost-on-floor-1.rep");
    const std::vector<std::uint8_t> image(golden.begin(), golden.end());
    const Recording recording = parseReplay(image.data(), image.size(), quillon::sortie::controls::recorded);
    const Broken cases[] = {
        {"missing", nullptr, "cannot open"},
        {"wrong magic", [](Recording&, std::vector<std::uint8_t>& b) { b[1] = 'X'; }, "wrong magic number"},
        {"newer format", [](Recording&, std::vector<std::uint8_t>& b) { b[4] = 9; }, "replay format version 9 is newer"},
        {"other game logic", [](Recording& r, std::vector<std::uint8_t>& b) { r.header.logicVersion = 999; b = encodeReplay(r.header, r.steps); },
         "recorded by game logic version 999; this program's game logic is version"},
        {"bad checksum", [](Recording&, std::vector<std::uint8_t>& b) { b[b.size() / 2] ^= 0x10; }, "bad checksum"},
        {"absurd frame count", [](Recording& r, std::vector<std::uint8_t>& b) { r.header.frameCount = 0xffffffff; b = encodeReplay(r.header, r.steps); }, "absurd frame count 4294967295"},
        {"key outside the table", [](Recording& r, std::vector<std::uint8_t>& b) {
             // The first step's first change becomes F1, a key no recording holds.
             r.steps[1] = 26;
             r.steps[2] = 1;
             b = encodeReplay(r.header, r.steps);
         }, "input code 282 is not a recorded key or button"},
        {"truncated", [](Recording&, std::vector<std::uint8_t>& b) { b.resize(b.size() / 2); }, "truncated:"},
        {"empty", [](Recording&, std::vector<std::uint8_t>& b) { b.clear(); }, "wrong magic number"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = tree.path() / (std::string(c.name) + ".rep");
        if (c.spoil != nullptr) {
            Recording r = recording;
            std::vector<std::uint8_t> bytes = image;
            c.spoil(r, bytes);
            std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        const Finished run = runWithoutDisplay(tree, {"--verify", file.string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(lineCount(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(file.string()), std::string::npos) << "names the file: " << run.err;
        EXPECT_EQ(run.err.find("(src/"), std::string::npos) << "no place in the program: " << run.err;
        // A truncated recording is still checked as far as its whole frames go.
        EXPECT_EQ(lineCount(run.out), std::string(c.name) == "truncated" ? 1 : 0) << run.out;
    }
}

// Files that can't be recordings are refused from what the file system says, before a byte is
// read: no wait for a FIFO's writer, no gigabyte read into memory, no endless read of a device.
TEST(ReplayCommand, FilesThatAreNoRecordingsAreRefusedUnread) {
    testsupport::ScratchFolder tree = testsupport::programTree();
    const fs::path fifo = tree.path() / "fifo.rep", big = tree.path() / "big.rep", over = tree.path() / "over.rep";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(tree.path() / "folder.rep");
    std::ofstream(big).close();
    fs::resize_file(big, std::uintmax_t{1} << 30);  // sparse: a gigabyte of nothing on the disk
    std::ofstream(over).close();
    fs::resize_file(over, maxFileSize + 1);
    fs::create_symlink("/dev/zero", tree.path() / "zero.rep");
    struct Case {
        fs::path file;
        std::string message;
    };
    const Case cases[] = {
        {tree.path() / "folder.rep", "a folder, not a replay file"},
        {fifo, "a FIFO, not a replay file"},
        {"/dev/zero", "a device, not a replay file"},
        {tree.path() / "zero.rep", "a device, not a replay file"},
        {big, "1073741824 bytes, more than a recording holds (at most " + std::to_string(maxFileSize) + ")"},
        {over, std::to_string(maxFileSize + 1) + " bytes, more than a recording holds (at most " +
                   std::to_string(maxFileSize) + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        testsupport::GameProcess program(tree, {{"DISPLAY", ":9999"}, {"SDL_AUDIODRIVER", "none"}},
                                         {"--verify", c.file.string()});
        // Far more than a refusal takes; a program waiting on the FIFO would be stopped here.
        EXPECT_EQ(program.waitExit(20), 1);
        const std::string err = program.standardError();
        EXPECT_EQ(err, "fukami: " + c.file.string() + ": " + c.message + "\n");
        EXPECT_EQ(program.standardOutput(), "");
    }
}

// An answer that doesn't reach standard output (a full disk) is a failure with one line saying so.
TEST(ReplayCommand, AnAnswerThatCanNotBeWrittenIsAFailure) {
    testsupport::ScratchFolder tree = testsupport::programTree();
    const std::string golden = (goldenFolder() / "lost-on-floor-1.rep").string();
    const std::vector<std::string> commands = {"--verify '" + golden + "'", "--help", "--version"};
    for (const std::string& arguments : commands) {
        SCOPED_TRACE(arguments);
        const fs::path err = tree.path() / "stderr";
        const std::string status = testsupport::shellOutput(
            "cd '" + tree.run().string() + "' && env DISPLAY=:9999 SDL_AUDIODRIVER=none '" +
            std::getenv("QUILLON_BINARY") + "' " + arguments + " >/dev/full 2>'" + err.string() + "'; echo $?");
        EXPECT_EQ(status, "1\n");
        EXPECT_EQ(contentOf(err), "fukami: the output could not be written\n");
    }
}

}  // namespace
