// The real game binary on the virtual display: caption, F5 scale toggle, termination, start-up failures.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/busy_display.hpp"
#include "support/game_process.hpp"
#include "support/private_display.hpp"

namespace {

using testsupport::programTree;
using testsupport::ScratchFolder;
using testsupport::shellOutput;
using testsupport::windowSize;

using testsupport::exitTimeout;
using testsupport::windowTimeout;

// Polls until the window reports the size or the time is up; the final size.
std::pair<int, int> waitForSize(const unsigned long window, const std::pair<int, int> wanted) {
    std::pair<int, int> size = windowSize(window);
    for (int i = 0; i < 200 && size != wanted; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        size = windowSize(window);
    }
    return size;
}

bool hasIcon(const unsigned long window) {
    return shellOutput("xprop -id " + std::to_string(window) + " WM_HINTS")
               .find("bitmap id # to use for icon") != std::string::npos;
}

// One xdotool key action (keydown, keyup) in the window.
void key(const char* action, const unsigned long window, const std::string& name) {
    testsupport::xdotool(std::string(action) + " --window " + std::to_string(window) + " " + name);
}

// Keys are sampled once a frame, so the key stays down until its effect shows (at least 100 ms),
// and after the release the game gets time to sample it before anything else is pressed. A game
// slowed by a loaded machine may not have sampled the last release yet, and so takes the key for one
// still held: with no effect after its wait, the key is released and pressed once more.
std::pair<int, int> pressUntilSize(const unsigned long window, const std::string& name,
                                   const std::pair<int, int> wanted) {
    std::pair<int, int> size;
    for (int attempt = 0; attempt < 3 && size != wanted; ++attempt) {
        key("keydown", window, name);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        size = waitForSize(window, wanted);
        key("keyup", window, name);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    return size;
}

TEST(GameWindow, ShowsCaptionTogglesScaleWithF5AndEndsCleanlyOnTerminate) {
    const ScratchFolder tree = programTree();
    const auto game = testsupport::startGame(tree);
    const unsigned long window = game->waitForWindow(windowTimeout);
    ASSERT_NE(window, 0u) << game->standardError();

    EXPECT_NE(shellOutput("xprop -id " + std::to_string(window) + " _NET_WM_NAME")
                  .find("\"ふかみのやかた\""),
              std::string::npos);
    EXPECT_EQ(waitForSize(window, {640, 480}), std::make_pair(640, 480));
    // The icon from res/texture/nyar32.bmp, found with this platform's folder separator.
    EXPECT_TRUE(hasIcon(window));

    EXPECT_EQ(pressUntilSize(window, "F5", {1280, 960}), std::make_pair(1280, 960));
    EXPECT_EQ(pressUntilSize(window, "F5", {640, 480}), std::make_pair(640, 480));
    // The legacy name too, under this C locale, and still after the video mode changed twice.
    EXPECT_EQ(shellOutput("xprop -id " + std::to_string(window) + " WM_NAME"),
              "WM_NAME(UTF8_STRING) = \"ふかみのやかた\"\n");

    ASSERT_EQ(kill(game->pid(), SIGTERM), 0);
    EXPECT_EQ(game->waitExit(exitTimeout), 0);
    EXPECT_EQ(game->standardError(), "");
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The window mode from settings.txt, F11 to fullscreen on the whole virtual screen and back to the
// window it left, the mode written each time; the next run opens as the last one ended.
TEST(GameWindow, OpensInTheKeptModeAndF11TogglesFullscreenWhichIsKeptToo) {
    const ScratchFolder tree = programTree();
    std::ofstream(tree.run() / "settings.txt") << "# mine\nwindow = 2x\n";
    {
        const auto game = testsupport::startGame(tree);
        const unsigned long window = game->waitForWindow(windowTimeout);
        ASSERT_NE(window, 0u) << game->standardError();
        EXPECT_EQ(waitForSize(window, {1280, 960}), std::make_pair(1280, 960));
        const std::pair<int, int> screen = {1600, 1200};  // the tests' virtual display
        EXPECT_EQ(pressUntilSize(window, "F11", screen), screen);
        EXPECT_EQ(fileText(tree.run() / "settings.txt"), "# mine\nwindow = fullscreen\n");
        EXPECT_EQ(pressUntilSize(window, "F11", {1280, 960}), std::make_pair(1280, 960));
        EXPECT_EQ(fileText(tree.run() / "settings.txt"), "# mine\nwindow = 2x\n");
        EXPECT_EQ(pressUntilSize(window, "alt+Return", screen), screen);
        ASSERT_EQ(kill(game->pid(), SIGTERM), 0);
        EXPECT_EQ(game->waitExit(exitTimeout), 0);
        EXPECT_EQ(game->standardError(), "");
    }
    EXPECT_EQ(fileText(tree.run() / "settings.txt"), "# mine\nwindow = fullscreen\n");
    const auto game = testsupport::startGame(tree);
    const unsigned long window = game->waitForWindow(windowTimeout);
    ASSERT_NE(window, 0u) << game->standardError();
    EXPECT_EQ(waitForSize(window, {1600, 1200}), std::make_pair(1600, 1200));
    ASSERT_EQ(kill(game->pid(), SIGTERM), 0);
    EXPECT_EQ(game->waitExit(exitTimeout), 0);
    EXPECT_EQ(game->standardError(), "");
}

// A display too small for the picture even once: one line, and the game plays in its window, leaving
// the player's choice in the file for a larger screen.
TEST(GameWindow, FullscreenOnAScreenTooSmallIsOneLineAndTheGameStaysInAWindow) {
    const ScratchFolder tree = programTree();
    std::ofstream(tree.run() / "settings.txt") << "window = fullscreen\n";
    // A small display of its own, whose number the server picks itself.
    std::string output;
    {
        const testsupport::PrivateDisplay small("600x400x24");
        output = shellOutput("cd '" + tree.run().string() +
                             "' && LANG=en_US.UTF-8 timeout --preserve-status -s TERM 4 \"$QUILLON_BINARY\" 2>&1; echo status $?");
    }
    EXPECT_EQ(output,
              "fullscreen: the desktop (600 x 400) is smaller than 640 x 480; the game stays in a window\n"
              "status 0\n");
    EXPECT_EQ(fileText(tree.run() / "settings.txt"), "window = fullscreen\n");
}

// The caption in the language of the run: --lang for this run, else settings.txt, else the locale, whose
// language need not be installed (this machine may have C.UTF-8 alone). The legacy WM_NAME holds it
// too: as STRING where it can, in UTF-8 where it can't.
TEST(GameWindow, CaptionInTheLanguageOfTheRun) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> environment;
        std::vector<std::string> arguments;
        const char* setting;  // the line of settings.txt, or "" for no file
        const char* caption;
        const char* legacyType;  // of WM_NAME
    };
    const Case cases[] = {
        {"an English locale", {{"LANG", "en_US.UTF-8"}}, {}, "", "Fukami no Yakata", "STRING"},
        {"a German locale", {{"LANG", "de_DE.UTF-8"}}, {}, "", "Fukami no Yakata", "STRING"},
        {"--lang en", {}, {"--lang", "en"}, "", "Fukami no Yakata", "STRING"},
        {"the setting", {}, {}, "language = en", "Fukami no Yakata", "STRING"},
        {"--lang ja over the setting and the locale", {{"LANG", "en_US.UTF-8"}}, {"--lang", "ja"}, "language = en",
         "ふかみのやかた", "UTF8_STRING"},
        {"a Japanese locale", {{"LANG", "ja_JP.UTF-8"}}, {}, "", "ふかみのやかた", "UTF8_STRING"},
        {"the C locale", {{"LANG", "C"}}, {}, "", "ふかみのやかた", "UTF8_STRING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchFolder tree = programTree();
        if (*c.setting != '\0') std::ofstream(tree.run() / "settings.txt") << c.setting << "\n";
        const auto game = testsupport::startGame(tree, c.environment, c.arguments);
        const unsigned long window = game->waitForWindow(windowTimeout);
        ASSERT_NE(window, 0u) << game->standardError();
        EXPECT_NE(shellOutput("xprop -id " + std::to_string(window) + " _NET_WM_NAME")
                      .find("\"" + std::string(c.caption) + "\""),
                  std::string::npos);
        EXPECT_EQ(shellOutput("xprop -id " + std::to_string(window) + " WM_NAME"),
                  "WM_NAME(" + std::string(c.legacyType) + ") = \"" + c.caption + "\"\n");
        ASSERT_EQ(kill(game->pid(), SIGTERM), 0);
        EXPECT_EQ(game->waitExit(exitTimeout), 0);
        EXPECT_EQ(game->standardError(), "") << "no word about locales that are not installed";
    }
}

// Without the icon, or with one that isn't a BMP, the window opens with the default icon.
TEST(GameWindow, StartsWithoutAUsableIcon) {
    for (const bool garbage : {false, true}) {
        SCOPED_TRACE(garbage ? "unreadable icon" : "missing icon");
        const ScratchFolder tree = programTree({"texture/nyar32.bmp"});
        if (garbage) {
            std::filesystem::create_directories(tree.res() / "texture");
            std::ofstream(tree.res() / "texture" / "nyar32.bmp") << "not a bitmap";
        }
        const auto game = testsupport::startGame(tree);
        const unsigned long window = game->waitForWindow(windowTimeout);
        ASSERT_NE(window, 0u) << game->standardError();
        EXPECT_FALSE(hasIcon(window));
        ASSERT_EQ(kill(game->pid(), SIGTERM), 0);
        EXPECT_EQ(game->waitExit(exitTimeout), 0);
        EXPECT_EQ(game->standardError(), "");
    }
}

}  // namespace

namespace {

// A failure inside the loop's set-up: the shutdown sequence runs, then the message and status (the
// place in the program asked for with FUKAMI_DEBUG).
TEST(GameStartUp, MissingFontListEndsAfterShutdownWithTheMessage) {
    const ScratchFolder tree = programTree({"resourcelist.db"});
    const auto game = testsupport::startGame(tree, {{"FUKAMI_DEBUG", "1"}});
    EXPECT_EQ(game->waitExit(exitTimeout), 1);
    const std::string err = game->standardError();
    EXPECT_NE(err.find(".cpp:"), std::string::npos) << err;  // message with source position
    EXPECT_EQ(err.find("gamemain.cpp"), std::string::npos) << err;  // not a start-up check
    EXPECT_EQ(err.rfind("../res/resourcelist.db: unable to open database file", 0), 0u) << err;
}

}  // namespace
