// The real game played as a player would, with X input on a virtual display and checks on screenshots.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/bestruns/scoresfile.hpp"
#include "support/busy_display.hpp"
#include "support/game_process.hpp"
#include "support/rgba_image.hpp"
#include "support/x_window.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::RgbaImage;

using Clock = std::chrono::steady_clock;

// Screen places at scale 1, in window pixels (x right, y down); world (wx, wy) is (wx + 320, 240 - wy).
constexpr int titleLeft = 192, titleTop = 48;             // title picture 256 x 128 resting at y 128
constexpr int signLeft = 192, signTop = 176;              // ready/go sign 256 x 128 at the centre
constexpr int badgeLeft = 512, badgeTop = 0;              // easy-mode badge 128 x 32, top right
constexpr int endLeft = 192, endTop = 76;                 // end picture 256 x 128 at (0, 100)
constexpr int stairsX = 320, stairsY = 360;               // stairs at world (0, -120)
constexpr int muteLeft = 600, muteTop = 70;               // mute icon 32 x 32 at the HUD's right side
constexpr int fpsLineTop = 460;                           // the frame-rate line changes every frame
// Where the mouse rests while nothing is aimed at: up and right, away from the player's path.
constexpr int asideX = 600, asideY = 100;

using testsupport::tolerance;

fs::path texture(const std::string& name) {
    return fs::path(std::getenv("QUILLON_SOURCE_DIR")) / "res" / "texture" / name;
}

class PlaySession : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // The game in the run folder, with these variables besides the tests' own (a C.UTF-8 locale).
    void start(const std::vector<std::pair<std::string, std::string>>& environment = {}) {
        game_ = testsupport::startGame(tree_, environment);
        window_ = game_->waitForWindow(30);
        ASSERT_NE(window_, 0u) << "step: the game window appears\n" << game_->standardError();
        ASSERT_TRUE(mouseTo(asideX, asideY)) << "step: the crosshair follows the mouse";
    }

    // The game's window contents; retried while the window is being re-created (F5).
    RgbaImage capture() const {
        for (int i = 0; i < 50; ++i) {
            RgbaImage shot = testsupport::captureWindow(window_);
            if (!shot.pixels.empty()) return shot;
            std::this_thread::sleep_for(50ms);
        }
        return {};
    }

    // Keeps a screenshot in build/run/screenshots and, when QUILLON_SCREENSHOT_DIR is set, there too.
    void keep(const RgbaImage& shot, const std::string& name) const {
        std::vector<fs::path> folders = {fs::current_path() / "screenshots"};
        if (const char* const extra = std::getenv("QUILLON_SCREENSHOT_DIR")) folders.push_back(extra);
        for (const fs::path& folder : folders) {
            fs::create_directories(folder);
            testsupport::savePng(shot, folder / name);
        }
    }

    // The pointer to (x, y) of the game's window.
    void pointTo(const int x, const int y) const {
        testsupport::xdotool("mousemove --window " + std::to_string(window_) + " " + std::to_string(x) + " " +
                             std::to_string(y));
    }
    void keyDown(const std::string& key) const { testsupport::sendKey(window_, key.c_str(), true); }
    void keyUp(const std::string& key) const { testsupport::sendKey(window_, key.c_str(), false); }
    // Keys and buttons are sampled once a frame: held 100 ms, then 150 ms for the game to see the release.
    void press(const std::string& key) const {
        keyDown(key);
        std::this_thread::sleep_for(100ms);
        keyUp(key);
        std::this_thread::sleep_for(150ms);
    }
    // Moves the mouse and waits until the game's crosshair stands there (at the window's scale); a
    // pointer warp now and then goes unseen, so the move is repeated, from a pixel aside.
    bool mouseTo(const int x, const int y, const int scale = 1) const {
        const RgbaImage cross = testsupport::loadPng(texture("targetcross.png"));
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (attempt > 0) {
                pointTo(x - 1, y);
                std::this_thread::sleep_for(50ms);
            }
            pointTo(x, y);
            bool met = false;
            waitFor(
                [&](const RgbaImage& shot) {
                    const RgbaImage seen = scale == 2 ? testsupport::halve(shot) : shot;
                    return testsupport::opaqueMatch(seen, x / scale - 16, y / scale - 16, cross,
                                                    tolerance) > 0.8;
                },
                1, &met);
            if (met) return true;
        }
        return false;
    }
    void click(const int button) const {
        testsupport::xdotool("mousedown " + std::to_string(button));
        std::this_thread::sleep_for(100ms);
        testsupport::xdotool("mouseup " + std::to_string(button));
        std::this_thread::sleep_for(150ms);
    }

    // Screenshots until one satisfies the condition or the time is up; the last one taken.
    RgbaImage waitFor(const std::function<bool(const RgbaImage&)>& condition, const double seconds,
                      bool* met) const {
        const Clock::time_point start = Clock::now();
        RgbaImage shot;
        do {
            shot = capture();
            if (!shot.pixels.empty() && condition(shot)) {
                *met = true;
                return shot;
            }
            std::this_thread::sleep_for(50ms);
        } while (Clock::now() - start < std::chrono::duration<double>(seconds));
        *met = false;
        return shot;
    }

    // Pixels that differ between two screenshots of one size, outside the frame-rate line and outside
    // the player's column from row top to row bottom at scale 1: the player's walking frames cycle
    // all the time, even while it stands.
    static int changes(const RgbaImage& a, const RgbaImage& b, const int top, const int bottom) {
        if (a.width != b.width || a.height != b.height) return a.width * a.height;
        const int scale = a.width / 640;
        return testsupport::differingPixels(a, b, 0, 0, a.width, fpsLineTop * scale, tolerance) -
               testsupport::differingPixels(a, b, (stairsX - 16) * scale, top * scale, 32 * scale,
                                            (bottom - top) * scale, tolerance);
    }
    static constexpr int playerTop = 216, playerBottom = 246;  // the player at the origin

    // A screenshot once three in a row, taken 150 ms apart, are alike (changes() between rows top and
    // bottom set aside). Two could catch a bouncing picture at the same height on both sides of a leap.
    RgbaImage waitStill(bool* met, const int top = playerTop, const int bottom = playerBottom) const {
        RgbaImage previous = capture();
        int alike = 0;
        return waitFor(
            [&](const RgbaImage& shot) {
                alike = changes(shot, previous, top, bottom) == 0 ? alike + 1 : 0;
                previous = shot;
                std::this_thread::sleep_for(100ms);
                return alike >= 2;
            },
            15, met);
    }

    // Holds F5 until the window has the size (the toggle acts once per press).
    bool toggleScale(const std::pair<int, int> wanted) const {
        keyDown("F5");
        std::pair<int, int> size;
        for (int i = 0; i < 200 && (size = testsupport::windowSize(window_)) != wanted; ++i) {
            std::this_thread::sleep_for(50ms);
        }
        keyUp("F5");
        std::this_thread::sleep_for(200ms);
        return size == wanted;
    }

    // Window row of the player's feet below the start, seen as the lowest row in the column under the
    // start that differs from the picture taken with the player at the origin; -1 if none.
    static int feetRow(const RgbaImage& atOrigin, const RgbaImage& shot) {
        for (int row = fpsLineTop - 1; row >= 246; --row) {
            if (testsupport::differingPixels(atOrigin, shot, stairsX - 6, row, 12, 1, tolerance) >= 2) {
                return row;
            }
        }
        return -1;
    }

    // Waits for the title picture to come to rest; the still title screen with the mouse aside.
    RgbaImage titleAtRest() const {
        const RgbaImage title = testsupport::loadPng(texture("title.png"));
        bool met = false;
        const RgbaImage last = waitFor(
            [&title](const RgbaImage& shot) {
                return testsupport::opaqueMatch(shot, titleLeft, titleTop, title, tolerance) > 0.9;
            },
            30, &met);
        EXPECT_TRUE(met) << "step: the title picture shows at rest; it matches "
                         << testsupport::opaqueMatch(last, titleLeft, titleTop, title, tolerance);
        const RgbaImage still = waitStill(&met);
        EXPECT_TRUE(met) << "step: the title screen comes to rest";
        return still;
    }

    // Walks down with S onto the stairs and clicks them; the first picture of floor 1's countdown.
    RgbaImage takeTheStairs(const RgbaImage& atOrigin) const {
        // 120 px down at a speed settling at 4 px per frame: about half a second, watched as it goes.
        keyDown("s");
        bool met = false;
        waitFor([&atOrigin](const RgbaImage& shot) { return feetRow(atOrigin, shot) >= 346; }, 10,
                &met);
        keyUp("s");
        EXPECT_TRUE(met) << "step: the player walks down with S";
        // The player glides a few pixels after the key is let go; short steps mend an over- or undershoot.
        int feet = -1;
        for (int attempt = 0; attempt < 20; ++attempt) {
            const RgbaImage shot = waitStill(&met, playerTop, fpsLineTop);
            feet = feetRow(atOrigin, shot);
            if (feet >= stairsY - 6 && feet <= stairsY + 8) break;
            const std::string key = feet < stairsY ? "s" : "w";
            keyDown(key);
            std::this_thread::sleep_for(50ms);
            keyUp(key);
        }
        const RgbaImage onStairs = capture();
        keep(onStairs, "stairs.png");
        EXPECT_NEAR(feet, stairsY, 8) << "step: the player stands on the stairs";

        EXPECT_TRUE(mouseTo(stairsX, stairsY)) << "step: the mouse points at the stairs";
        click(1);
        const RgbaImage ready = testsupport::crop(testsupport::loadPng(texture("ready_go.png")), 0, 0, 256, 128);
        const RgbaImage countdown = waitFor(
            [&ready](const RgbaImage& shot) {
                return testsupport::opaqueMatch(shot, signLeft, signTop, ready, tolerance) > 0.8;
            },
            10, &met);
        EXPECT_TRUE(met) << "step: clicking the stairs shows floor 1's ready sign";
        return countdown;
    }

    // Waits until the countdown's sign has gone: the monsters move and the weapons work.
    void waitForGo() const {
        const RgbaImage ready = testsupport::crop(testsupport::loadPng(texture("ready_go.png")), 0, 0, 256, 128);
        bool met = false;
        waitFor(
            [&ready](const RgbaImage& shot) {
                return testsupport::opaqueMatch(shot, signLeft, signTop, ready, tolerance) < 0.2;
            },
            10, &met);
        EXPECT_TRUE(met) << "step: the ready sign gives way to go";
        std::this_thread::sleep_for(400ms);  // go grows and fades for 10 frames
    }

    // Walks into the monsters of floor 1 until the end screen shows the picture (which shakes during
    // half of every second and rests during the other half); the end screen once its texts are there.
    RgbaImage loseEveryLife(const RgbaImage& endPicture, bool* lost) const {
        const auto ended = [&endPicture](const RgbaImage& shot) {
            return testsupport::opaqueMatch(shot, endLeft, endTop, endPicture, tolerance) > 0.9;
        };
        // Rows across the whole field, right and left, climbing a little after each, then back down:
        // the wandering takoshirataki are run into sooner or later.
        const std::pair<const char*, int> sweep[] = {{"d", 1300}, {"w", 400}, {"a", 2600}, {"w", 400},
                                                     {"d", 2600}, {"w", 400}, {"a", 2600}, {"s", 1600}};
        *lost = false;
        const Clock::time_point start = Clock::now();
        while (!*lost && Clock::now() - start < 180s) {
            for (const auto& [key, milliseconds] : sweep) {
                keyDown(key);
                waitFor(ended, milliseconds / 1000.0, lost);
                keyUp(key);
                if (*lost) break;
            }
        }
        if (!*lost) return {};
        std::this_thread::sleep_for(1500ms);  // the texts below the picture
        return waitFor(ended, 5, lost);
    }

    void closeAndExpectCleanEnd() const {
        ASSERT_TRUE(testsupport::requestClose(window_)) << "step: the window takes a close request";
        EXPECT_EQ(game_->waitExit(30), 0) << "step: closing the window ends the game with status 0";
        EXPECT_EQ(game_->standardError(), "");
    }

    testsupport::ScratchFolder tree_ = testsupport::programTree();
    std::unique_ptr<testsupport::GameProcess> game_;
    unsigned long window_ = 0;
};

TEST_F(PlaySession, TitleEasyModeScaleStairsCountdownSpecialAttackAndClose) {
    const RgbaImage title = titleAtRest();
    keep(title, "title.png");
    ASSERT_EQ(title.width, 640) << "step: the window opens at 640 x 480";
    EXPECT_GT(testsupport::opaqueMatch(title, 0, 0, testsupport::loadPng(texture("setumeisho.png")), tolerance), 0.9)
        << "step: the instructions show below the stairs";

    {
        SCOPED_TRACE("step: F8 on the title screen toggles the easy-mode badge");
        const RgbaImage badge = testsupport::loadPng(texture("easymode.png"));
        // The top-right corner's dark wall resembles the badge's dark edge in places, never overall.
        EXPECT_LT(testsupport::opaqueMatch(title, badgeLeft, badgeTop, badge, tolerance), 0.6);
        press("F8");
        bool met = false;
        keep(waitFor(
                 [&badge](const RgbaImage& shot) {
                     return testsupport::opaqueMatch(shot, badgeLeft, badgeTop, badge, tolerance) > 0.9;
                 },
                 10, &met),
             "easy.png");
        EXPECT_TRUE(met) << "the badge shows after F8";
        press("F8");
        waitFor(
            [&title](const RgbaImage& shot) {
                return testsupport::differingPixels(title, shot, badgeLeft, badgeTop, 128, 32,
                                                    tolerance) == 0;
            },
            10, &met);
        EXPECT_TRUE(met) << "the badge goes after a second F8";
    }

    {
        SCOPED_TRACE("step: F5 doubles the window and shows the same picture at twice the size");
        ASSERT_TRUE(toggleScale({1280, 960}));
        // The same place in the game's own coordinates.
        ASSERT_TRUE(mouseTo(2 * asideX, 2 * asideY, 2)) << "the crosshair follows the mouse";
        bool met = false;
        const RgbaImage doubled = waitStill(&met);
        keep(doubled, "title-doubled.png");
        ASSERT_EQ(doubled.width, 1280);
        ASSERT_EQ(doubled.height, 960);
        const RgbaImage half = testsupport::halve(doubled);
        const int area = 640 * fpsLineTop;
        const int differing = changes(title, half, playerTop, playerBottom);
        // Edges smooth differently when magnified; the pictures and texts themselves agree.
        EXPECT_LT(differing, area / 50) << differing << " of " << area << " pixels differ";

        ASSERT_TRUE(toggleScale({640, 480}));
        ASSERT_TRUE(mouseTo(asideX, asideY)) << "the crosshair follows the mouse";
        const RgbaImage back = waitStill(&met);
        keep(back, "title-again.png");
        EXPECT_EQ(changes(title, back, playerTop, playerBottom), 0)
            << "the picture at scale 1 again";
    }

    const RgbaImage countdown = takeTheStairs(title);
    keep(countdown, "ready.png");
    {
        SCOPED_TRACE("step: floor 1 shows its label B1F");
        // The label's middle character changes from 0 to 1; the B and the F around it stay.
        EXPECT_GT(testsupport::differingPixels(title, countdown, 0, 32, 96, 32, tolerance), 20);
    }

    waitForGo();
    {
        SCOPED_TRACE("step: a right click starts the special attack with the 10 shirataki of the title");
        const RgbaImage before = capture();
        click(3);
        bool met = false;
        // The count next to the shirataki picture falls from 10 to 0.
        waitFor(
            [&before](const RgbaImage& shot) {
                return testsupport::differingPixels(before, shot, 160, 0, 64, 32, tolerance) > 20;
            },
            5, &met);
        EXPECT_TRUE(met) << "the shirataki count changes";
        std::this_thread::sleep_for(150ms);  // the eight projectiles circle the player, the ring spreads
        const RgbaImage special = capture();
        keep(special, "play.png");
        // The black ring around the player darkens a wide area around the stairs.
        const auto dark = [](const RgbaImage& shot) {
            int count = 0;
            for (int y = stairsY - 120; y < 480; ++y) {
                for (int x = stairsX - 120; x < stairsX + 120; ++x) {
                    const testsupport::Rgba8 p = shot.at(x, y);
                    if (p.r < 24 && p.g < 24 && p.b < 24) ++count;
                }
            }
            return count;
        };
        EXPECT_GT(dark(special), dark(before) + 2000);
    }

    closeAndExpectCleanEnd();
}

TEST_F(PlaySession, LosesEveryLifeOnFloorOneSeesTheEndScreenAndGoesBackWithEsc) {
    const RgbaImage title = titleAtRest();
    takeTheStairs(title);
    waitForGo();

    {
        SCOPED_TRACE("step: walking into the monsters of floor 1 until the last life is lost");
        bool lost = false;
        keep(loseEveryLife(testsupport::loadPng(texture("gameover.png")), &lost), "end.png");
        ASSERT_TRUE(lost) << "the end screen did not show";
    }

    {
        SCOPED_TRACE("step: Esc on the end screen goes back to the title screen");
        press("Escape");
        bool met = false;
        // Floor label B0F and three full hearts again, as at the start.
        waitFor(
            [&title](const RgbaImage& shot) {
                return testsupport::differingPixels(title, shot, 0, 0, 96, 64, tolerance) == 0;
            },
            10, &met);
        EXPECT_TRUE(met);
        titleAtRest();
    }

    closeAndExpectCleanEnd();
    // The lost game went down a floor: the first of the normal best runs, its recording kept.
    std::ostringstream warnings;
    const app::bestruns::BestRunTable normal = app::bestruns::loadScores((tree_.run() / "scores.txt").string(), warnings).runs.of(app::bestruns::Mode::normal);
    ASSERT_EQ(normal.size(), 1u);
    EXPECT_EQ(normal[0].floor, 1);
    EXPECT_TRUE(fs::is_regular_file(tree_.run() / "replays" / "best" / normal[0].recording));
}

TEST_F(PlaySession, PauseHoldsTheGameAndMuteIsShownWrittenAndKeptForTheNextRun) {
    const RgbaImage title = titleAtRest();
    bool met = false;

    {
        SCOPED_TRACE("step: P pauses: a veil over the scene, and a second of held W changes nothing");
        press("p");
        waitFor([&title](const RgbaImage& shot) { return changes(title, shot, playerTop, playerBottom) > 100000; },
                10, &met);
        ASSERT_TRUE(met) << "the veil shows";
        // Nothing moves while paused, the player's walking frames included.
        const RgbaImage paused = waitStill(&met, 0, 0);
        ASSERT_TRUE(met);
        keep(paused, "paused.png");
        // "PAUSE" in white across the middle, where the scene under the veil has no white at all.
        int white = 0;
        for (int y = 170; y < 240; ++y) {
            for (int x = 220; x < 420; ++x) {
                const testsupport::Rgba8 p = paused.at(x, y);
                white += p.r > 220 && p.g > 220 && p.b > 220;
            }
        }
        EXPECT_GT(white, 1500) << "the word PAUSE shows";
        keyDown("w");
        std::this_thread::sleep_for(1000ms);
        const RgbaImage held = capture();
        keyUp("w");
        EXPECT_EQ(changes(paused, held, 0, 0), 0);

        press("p");
        waitFor([&title](const RgbaImage& shot) { return changes(title, shot, playerTop, playerBottom) == 0; }, 10,
                &met);
        EXPECT_TRUE(met) << "resumed: the title screen as it was";
        keyDown("w");
        waitFor([&title](const RgbaImage& shot) { return changes(title, shot, playerTop, playerBottom) > 0; }, 10,
                &met);
        keyUp("w");
        EXPECT_TRUE(met) << "resumed: W walks again";
    }

    const RgbaImage icon = testsupport::loadPng(texture("mute.png"));
    const auto muted = [&icon](const RgbaImage& shot) {
        return testsupport::opaqueMatch(shot, muteLeft, muteTop, icon, tolerance) > 0.9;
    };
    {
        SCOPED_TRACE("step: M mutes, shows the icon and writes the settings file");
        EXPECT_FALSE(muted(capture()));
        press("m");
        keep(waitFor(muted, 10, &met), "muted.png");
        EXPECT_TRUE(met) << "the muted icon shows";
        std::ifstream settings(tree_.run() / "settings.txt");
        std::string line;
        std::getline(settings, line);
        EXPECT_EQ(line, "mute = on");
    }
    closeAndExpectCleanEnd();

    {
        SCOPED_TRACE("step: the next run starts muted");
        game_ = testsupport::startGame(tree_);
        window_ = game_->waitForWindow(30);
        ASSERT_NE(window_, 0u) << game_->standardError();
        waitFor(muted, 15, &met);
        EXPECT_TRUE(met);
        press("m");
        waitFor([&muted](const RgbaImage& shot) { return !muted(shot); }, 10, &met);
        EXPECT_TRUE(met) << "M again: sound on, the icon gone";
    }
    closeAndExpectCleanEnd();
}

TEST_F(PlaySession, OptionsFromTheTitleAndThePauseScreenKeepTheirChoicesForTheNextRun) {
    const RgbaImage title = titleAtRest();
    bool met = false;
    const auto veiled = [&title](const RgbaImage& shot) { return changes(title, shot, playerTop, playerBottom) > 100000; };
    {
        SCOPED_TRACE("step: O on the title opens the options; the music two steps down, the window at 2x");
        press("o");
        keep(waitFor(veiled, 10, &met), "options.png");
        ASSERT_TRUE(met) << "the options screen shows";
        for (const char* key : {"Down", "Left", "Left", "Down", "Right"}) press(key);
        std::pair<int, int> size;
        for (int i = 0; i < 100 && (size = testsupport::windowSize(window_)) != std::make_pair(1280, 960); ++i) {
            std::this_thread::sleep_for(50ms);
        }
        EXPECT_EQ(size, std::make_pair(1280, 960)) << "the window at twice the size";
        press("Escape");
    }
    {
        SCOPED_TRACE("step: P pauses, O opens the options over the pause, the music one step further down");
        press("p");
        press("o");
        for (const char* key : {"Down", "Left", "Escape", "p"}) press(key);
    }
    {
        std::ifstream settings(tree_.run() / "settings.txt");
        std::ostringstream text;
        text << settings.rdbuf();
        // One line a key: the second change of the music rewrote the first one's line.
        EXPECT_EQ(text.str(), "music_volume = 7\nwindow = 2x\n");
    }
    closeAndExpectCleanEnd();

    {
        SCOPED_TRACE("step: the next run opens at 2x and its options show what was chosen");
        game_ = testsupport::startGame(tree_);
        window_ = game_->waitForWindow(30);
        ASSERT_NE(window_, 0u) << game_->standardError();
        std::pair<int, int> size;
        for (int i = 0; i < 100 && (size = testsupport::windowSize(window_)) != std::make_pair(1280, 960); ++i) {
            std::this_thread::sleep_for(50ms);
        }
        EXPECT_EQ(size, std::make_pair(1280, 960));
    }
    closeAndExpectCleanEnd();
}

// The game on an English desktop (its locale need not be installed here): the instructions, the pause
// screen and the end screen in English where the Japanese run shows Japanese.
class EnglishPlaySession : public PlaySession {
protected:
    void SetUp() override { start({{"LANG", "en_US.UTF-8"}}); }

    // The still pause screen over the title screen.
    RgbaImage pauseOverTheTitle(const RgbaImage& title) const {
        press("p");
        bool met = false;
        waitFor([&title](const RgbaImage& shot) { return changes(title, shot, playerTop, playerBottom) > 100000; },
                10, &met);
        EXPECT_TRUE(met) << "the veil shows";
        const RgbaImage paused = waitStill(&met, 0, 0);
        EXPECT_TRUE(met);
        return paused;
    }
};

TEST_F(EnglishPlaySession, InstructionsAndPauseScreenDifferFromTheJapaneseRun) {
    const RgbaImage english = testsupport::loadPng(texture("en/setumeisho.png"));
    const RgbaImage japanese = testsupport::loadPng(texture("setumeisho.png"));
    const RgbaImage title = titleAtRest();
    keep(title, "title-en.png");
    EXPECT_GT(testsupport::opaqueMatch(title, 0, 0, english, tolerance), 0.9) << "step: the English instructions";
    EXPECT_LT(testsupport::opaqueMatch(title, 0, 0, japanese, tolerance), 0.5);
    const RgbaImage paused = pauseOverTheTitle(title);
    keep(paused, "paused-en.png");
    closeAndExpectCleanEnd();

    SCOPED_TRACE("step: the same screens of a Japanese run");
    start();
    const RgbaImage titleJa = titleAtRest();
    EXPECT_GT(testsupport::opaqueMatch(titleJa, 0, 0, japanese, tolerance), 0.9);
    // The instructions fill the rows from 371 to 465.
    EXPECT_GT(testsupport::differingPixels(title, titleJa, 0, 365, 640, 105, tolerance), 3000);
    const RgbaImage pausedJa = pauseOverTheTitle(titleJa);
    // The keys' line, 20 pixels high, centred on row 290; "PAUSE" above it is the same word.
    EXPECT_GT(testsupport::differingPixels(paused, pausedJa, 0, 270, 640, 30, tolerance), 500);
    EXPECT_LT(testsupport::differingPixels(paused, pausedJa, 0, 170, 640, 80, tolerance), 50);
    closeAndExpectCleanEnd();
}

TEST_F(EnglishPlaySession, LosesEveryLifeOnFloorOneAndSeesTheEnglishEndScreen) {
    const RgbaImage title = titleAtRest();
    takeTheStairs(title);
    waitForGo();
    bool lost = false;
    const RgbaImage end = loseEveryLife(testsupport::loadPng(texture("en/gameover.png")), &lost);
    ASSERT_TRUE(lost) << "step: the English end picture shows";
    keep(end, "end-en.png");
    EXPECT_LT(testsupport::opaqueMatch(end, endLeft, endTop, testsupport::loadPng(texture("gameover.png")), tolerance),
              0.5)
        << "not the Japanese picture";
    closeAndExpectCleanEnd();
}

}  // namespace
