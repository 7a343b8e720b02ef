// Start-up failures of the real program: each names its cause in one line on stderr, exits with
// status 1 and writes nothing else, on the terminal or anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/game_process.hpp"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(StartUpFailure, EachCauseIsOneLineWithStatusOne) {
    struct Case {
        const char* what;
        const char* environment;  // env(1) arguments before the program
        const char* cause;        // expected in the line
        const char* folder = "run";  // where it starts, relative to the tree
    };
    const testsupport::ScratchFolder tree = testsupport::programTree();
    // Started where ../res is not there, or is no folder: checked before the display, which is
    // not there either.
    fs::create_directories(tree.path() / "elsewhere" / "run");
    fs::create_directories(tree.path() / "filed" / "run");
    std::ofstream(tree.path() / "filed" / "res") << "not a folder";
    const std::string missing = "the resource folder is missing: " + (tree.path() / "elsewhere" / "res").string() +
                                "; start the game from its bin/ folder, where ../res is beside it, or with the "
                                "installed launcher";
    const std::string notAFolder =
        "the resource folder can't be read: " + (tree.path() / "filed" / "res").string() + " (Not a directory)";
    const Case cases[] = {
        {"no resource folder", "-u DISPLAY", missing.c_str(), "elsewhere/run"},
        {"resource folder is a file", "-u DISPLAY", notAFolder.c_str(), "filed/run"},
        {"no display", "-u DISPLAY -u SDL_VIDEODRIVER", "Enforcement failed: no display to open (DISPLAY is not set"},
        // No X server listens on display 4093 of this machine's sockets.
        {"refused display", "-u SDL_VIDEODRIVER DISPLAY=:4093",
         "Enforcement failed: No available video device (the X display \":4093\" could not be opened)"},
        {"no sound device", "SDL_AUDIODRIVER=no-such-driver",
         ": No available audio device (SDL_AUDIODRIVER=dummy plays without sound)"},
        // ALSA itself writes a dozen lines about a card it can't find before SDL gives up.
        {"sound card not found", "SDL_AUDIODRIVER=alsa ALSA_CARD=NoSuchCard",
         "音声の初期化に失敗２: No available audio device (SDL_AUDIODRIVER=dummy plays without sound)"},
        // The same in English, for a locale that this machine need not have installed.
        {"sound card not found, in English", "SDL_AUDIODRIVER=alsa ALSA_CARD=NoSuchCard LANG=en_US.UTF-8",
         "Could not start the sound (sound device): No available audio device (SDL_AUDIODRIVER=dummy plays without "
         "sound)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path out = tree.path() / "stdout", err = tree.path() / "stderr";
        const std::string command = "cd '" + (tree.path() / c.folder).string() + "' && env " + c.environment + " '" +
                                    std::getenv("QUILLON_BINARY") + "' </dev/null >'" + out.string() + "' 2>'" +
                                    err.string() + "'; echo $?";
        EXPECT_EQ(testsupport::shellOutput(command), "1\n");
        const std::string line = contents(err);
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        EXPECT_NE(line.find(c.cause), std::string::npos) << line;
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << "no terminal escapes: " << line;
        // The source position, relative to the source tree.
        EXPECT_NE(line.find(" (src/quillon/"), std::string::npos) << line;
        EXPECT_EQ(contents(out), "");
    }
}

}  // namespace
