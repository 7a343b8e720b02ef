// Failed starts of the real program in both languages: each is one line on stderr in the player's
// language, naming what failed and what to do, with no place in the program unless FUKAMI_DEBUG asks
// for it; without a sound device the game plays silent after one line.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/game_process.hpp"

namespace {

namespace fs = std::filesystem;

using testsupport::exitTimeout;
using testsupport::windowTimeout;

std::string contents(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Language {
    const char* code;
    const char* locale;
};
constexpr Language languages[] = {{"ja", "ja_JP.UTF-8"}, {"en", "en_US.UTF-8"}};

// The program run to its end in tree's folder under env(1)'s arguments: its status and its two outputs.
struct Ended {
    std::string status;
    std::string out;
    std::string err;
};
Ended runIn(const fs::path& folder, const std::string& environment) {
    const fs::path out = folder.parent_path() / "stdout", err = folder.parent_path() / "stderr";
    const std::string command = "cd '" + folder.string() + "' && env " + environment + " '" +
                                std::getenv("QUILLON_BINARY") + "' </dev/null >'" + out.string() + "' 2>'" +
                                err.string() + "'; echo $?";
    Ended ended{testsupport::shellOutput(command), "", ""};
    ended.out = contents(out);
    ended.err = contents(err);
    return ended;
}

TEST(StartUpFailure, EachCauseIsOneLineInThePlayersLanguageWithStatusOne) {
    struct Case {
        const char* what;
        const char* environment;  // env(1) arguments before the program, after the locale's
        std::string ja, en;       // expected in the line
        const char* folder = "run";
    };
    const testsupport::ScratchFolder tree = testsupport::programTree();
    // Started where ../res is not there, or is no folder: checked before the display, which is
    // not there either.
    fs::create_directories(tree.path() / "elsewhere" / "run");
    fs::create_directories(tree.path() / "filed" / "run");
    std::ofstream(tree.path() / "filed" / "res") << "not a folder";
    const std::string missing = (tree.path() / "elsewhere" / "res").string();
    const std::string notAFolder = (tree.path() / "filed" / "res").string();
    // The start-up font of a tree without it, or with garbage in its place.
    const testsupport::ScratchFolder noFont = testsupport::programTree({"font/Migu-1M-bold.ttf"});
    const testsupport::ScratchFolder badFont = testsupport::programTree({"font/Migu-1M-bold.ttf"});
    std::ofstream(badFont.res() / "font" / "Migu-1M-bold.ttf") << "not a font";
    const Case cases[] = {
        {"no resource folder", "-u DISPLAY",
         "リソースのフォルダがありません: " + missing + "（ゲームは横に ../res がある bin/ フォルダから",
         "the resource folder is missing: " + missing +
             "; start the game from its bin/ folder, where ../res is beside it, or with the installed launcher",
         "elsewhere/run"},
        {"resource folder is a file", "-u DISPLAY", "リソースのフォルダを読めません: " + notAFolder + "（Not a directory）。",
         "the resource folder can't be read: " + notAFolder + " (Not a directory); start the game from its bin/",
         "filed/run"},
        {"no display", "-u DISPLAY -u SDL_VIDEODRIVER", "開く画面がありません（DISPLAY が設定されていません）。",
         "no display to open (DISPLAY is not set); start the game in a graphical session"},
        // No X server listens on display 4093 of this machine's sockets.
        {"refused display", "-u SDL_VIDEODRIVER DISPLAY=:4093",
         "X の画面「:4093」を開けません（No available video device）。DISPLAY が動いている X サーバーを",
         "the X display \":4093\" can't be opened (No available video device); check that DISPLAY names a running X "
         "server"},
    };
    for (const Language& language : languages) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + language.code);
            const Ended ended = runIn(tree.path() / c.folder, std::string(c.environment) + " LANG=" + language.locale);
            EXPECT_EQ(ended.status, "1\n");
            const std::string& line = ended.err;
            EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
            EXPECT_NE(line.find(std::string(language.code) == "ja" ? c.ja : c.en), std::string::npos) << line;
            EXPECT_EQ(line.find('\x1b'), std::string::npos) << "no terminal escapes: " << line;
            EXPECT_EQ(line.find("(src/"), std::string::npos) << "no place in the program: " << line;
            EXPECT_EQ(line.find("Enforcement"), std::string::npos) << line;
            EXPECT_EQ(ended.out, "");
        }
        // The font is the first resource read after the window opens: a missing and a broken one.
        for (const testsupport::ScratchFolder* fontTree : {&noFont, &badFont}) {
            SCOPED_TRACE(std::string(fontTree == &noFont ? "no font" : "broken font") + " in " + language.code);
            const Ended ended = runIn(fontTree->run(), std::string("LANG=") + language.locale);
            EXPECT_EQ(ended.status, "1\n");
            EXPECT_EQ(std::count(ended.err.begin(), ended.err.end(), '\n'), 1) << ended.err;
            const std::string lead = std::string(language.code) == "ja" ? "フォントを読めません（" : "the font can't be read (";
            const std::string advice =
                std::string(language.code) == "ja" ? "）。ゲームのデータを入れ直してください\n" : "); install the game's data again\n";
            EXPECT_EQ(ended.err.rfind(lead, 0), 0u) << ended.err;
            EXPECT_NE(ended.err.find("Migu-1M-bold.ttf"), std::string::npos) << ended.err;
            EXPECT_EQ(ended.err.substr(ended.err.size() - std::min(ended.err.size(), advice.size())), advice);
        }
    }
}

TEST(StartUpFailure, FukamiDebugAddsThePlaceInTheProgram) {
    const testsupport::ScratchFolder tree = testsupport::programTree();
    fs::create_directories(tree.path() / "elsewhere" / "run");
    for (const char* debug : {"FUKAMI_DEBUG=1", "FUKAMI_DEBUG=0", "FUKAMI_DEBUG="}) {
        SCOPED_TRACE(debug);
        const Ended ended = runIn(tree.path() / "elsewhere" / "run", std::string("-u DISPLAY LANG=en_US.UTF-8 ") + debug);
        EXPECT_EQ(ended.status, "1\n");
        const bool shown = std::string(debug) == "FUKAMI_DEBUG=1";
        EXPECT_EQ(ended.err.find(" (src/quillon/startupchecks.cpp:") != std::string::npos, shown) << ended.err;
    }
}

// Without a sound device the game opens its window, plays silent and ends as usual; ALSA's own lines
// about the card it could not find are not the player's.
TEST(StartUpFailure, WithoutASoundDeviceTheGamePlaysSilentAfterOneLine) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> environment;
    };
    const Case cases[] = {
        {"no such driver", {{"SDL_AUDIODRIVER", "no-such-driver"}}},
        {"sound card not found", {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CARD", "NoSuchCard"}}},
    };
    for (const Language& language : languages) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + language.code);
            const testsupport::ScratchFolder tree = testsupport::programTree();
            auto environment = c.environment;
            environment.emplace_back("LANG", language.locale);
            // The title's music and its first bounces play, silent, for two seconds' frames before the end.
            const fs::path frame = tree.path() / "frame-120.bmp";
            const auto game = testsupport::startGame(tree, environment, {"--screenshot", "120", frame.string()});
            const unsigned long window = game->waitForWindow(windowTimeout);
            ASSERT_NE(window, 0u) << game->standardError();
            ASSERT_TRUE(testsupport::waitForFile(frame, windowTimeout)) << game->standardError();
            ASSERT_EQ(kill(game->pid(), SIGTERM), 0);
            EXPECT_EQ(game->waitExit(exitTimeout), 0);
            EXPECT_EQ(game->standardError(), std::string(language.code) == "ja" ? "音を出す装置がありません: 音なしで遊びます\n"
                                                                                 : "no sound device: playing silent\n");
        }
    }
}

}  // namespace
