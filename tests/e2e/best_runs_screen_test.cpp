// The real program's best-runs table: H opens it over the title screen, Enter watches the chosen run
// with the REPLAY mark, Esc gives the table back and then the title; left idle, the title plays the
// best run by itself until a key.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/game_process.hpp"
#include "support/rgba_image.hpp"
#include "support/x_window.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testsupport::tolerance;
// Where the REPLAY mark stands: the right, under the mute icon's corner.
constexpr int markX = 530, markY = 105, markWidth = 110, markHeight = 35;

class BestRunsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(tree_.run() / "replays" / "best");
        fs::copy_file(fs::path(std::getenv("QUILLON_SOURCE_DIR")) / "tests" / "replays" / "endless-past-floor-11.rep",
                      tree_.run() / "replays" / "best" / "normal-1.rep");
        std::ofstream(tree_.run() / "scores.txt") << "fukami scores 1\n"
                                                  << "normal 12000 13 lost 2026-12-14 10:00:00 1367 normal-1.rep\n";
    }

    // The game started with the environment given, its window found and its title landed: the
    // title falls in and bounces for 216 frames, then only the player's breathing moves on it.
    void start(const std::vector<std::pair<std::string, std::string>>& environment = {}) {
        game_ = testsupport::startGame(tree_, environment);
        window_ = game_->waitForWindow(30);
        ASSERT_NE(window_, 0u) << game_->standardError();
        // Moving, then still over five pictures in a row (half a second): the window may stand still
        // before the first frame, and a bounce's top is still for a frame or two only.
        testsupport::RgbaImage previous = capture();
        bool moved = false;
        int still = 0;
        const auto landed = [&](const testsupport::RgbaImage& shot) {
            const bool same = testsupport::differingPixels(previous, shot, 0, 0, 640, 400, tolerance) < 640 * 400 / 50;
            moved = moved || !same;
            still = same && moved ? still + 1 : 0;
            previous = shot;
            return still == 5;
        };
        waitFor(landed, 30);
        ASSERT_EQ(still, 5) << "the title never came to rest";
    }

    // The first picture within seconds that met holds, or the last one taken.
    template <class Condition>
    testsupport::RgbaImage waitFor(Condition met, double seconds) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        testsupport::RgbaImage shot = capture();
        while (!met(shot) && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(100ms);
            shot = capture();
        }
        return shot;
    }

    testsupport::RgbaImage capture() const {
        for (int i = 0; i < 50; ++i) {
            testsupport::RgbaImage shot = testsupport::captureWindow(window_);
            if (!shot.pixels.empty()) return shot;
            std::this_thread::sleep_for(50ms);
        }
        return {};
    }

    void press(const char* key) {
        testsupport::sendKey(window_, key, true);
        std::this_thread::sleep_for(100ms);
        testsupport::sendKey(window_, key, false);
    }

    void keep(const testsupport::RgbaImage& shot, const std::string& name) const {
        fs::create_directories(fs::current_path() / "screenshots");
        testsupport::savePng(shot, fs::current_path() / "screenshots" / name);
    }

    const testsupport::ScratchFolder tree_ = testsupport::programTree();
    std::unique_ptr<testsupport::GameProcess> game_;
    unsigned long window_ = 0;
};

TEST_F(BestRunsScreen, HOpensTheTableEnterWatchesTheRunEscGivesTheTableBack) {
    ASSERT_NO_FATAL_FAILURE(start());
    const testsupport::RgbaImage title = capture();
    keep(title, "best-runs-title.png");
    const auto covered = [&title](const testsupport::RgbaImage& shot) {
        return testsupport::differingPixels(title, shot, 0, 0, 640, 400, tolerance) > 640 * 400 / 4;
    };
    const auto marked = [&title](const testsupport::RgbaImage& shot) {
        return testsupport::differingPixels(title, shot, markX, markY, markWidth, markHeight, tolerance) > 50;
    };

    press("h");
    const testsupport::RgbaImage table = waitFor(covered, 10);
    keep(table, "best-runs-table.png");
    EXPECT_TRUE(covered(table)) << "the veil and the table cover the title screen";

    press("Return");
    const testsupport::RgbaImage watching = waitFor(marked, 10);
    keep(watching, "best-runs-watching.png");
    EXPECT_TRUE(marked(watching)) << "the REPLAY mark shows";

    // The table again as it first showed, once the title's curtain has risen.
    const auto tableAgain = [&table](const testsupport::RgbaImage& shot) {
        return testsupport::differingPixels(table, shot, 0, 0, 640, 460, tolerance) < 640 * 460 / 50;
    };
    press("Escape");
    const testsupport::RgbaImage again = waitFor(tableAgain, 10);
    keep(again, "best-runs-again.png");
    EXPECT_TRUE(tableAgain(again)) << "Esc gives the table back";
    press("Escape");
    const testsupport::RgbaImage back = waitFor([&](const testsupport::RgbaImage& shot) { return !marked(shot); }, 10);
    EXPECT_FALSE(marked(back)) << "the REPLAY mark is gone, and the table too";
    testsupport::requestClose(window_);
    EXPECT_EQ(game_->waitExit(30), 0) << game_->standardError();
    std::ifstream scores(tree_.run() / "scores.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(scores), {}),
              "fukami scores 1\nnormal 12000 13 lost 2026-12-14 10:00:00 1367 normal-1.rep\n")
        << "the watched run entered nothing";
}

// The half minute itself is counted in frames (the attract unit tests); here the title waits six
// seconds, 144 frames after it has landed.
TEST_F(BestRunsScreen, AnIdleTitlePlaysTheBestRunAndAKeyStopsIt) {
    ASSERT_NO_FATAL_FAILURE(start({{"QUILLON_ATTRACT_DELAY", "6"}}));
    // The title landed and still idle: the picture the key is to give back.
    const testsupport::RgbaImage title = capture();
    keep(title, "attract-title.png");
    const auto marked = [&title](const testsupport::RgbaImage& shot) {
        return testsupport::differingPixels(title, shot, markX, markY, markWidth, markHeight, tolerance) > 50;
    };
    const testsupport::RgbaImage attract = waitFor(marked, 30);
    keep(attract, "attract-playing.png");
    ASSERT_TRUE(marked(attract)) << "the best run plays with the REPLAY mark";

    // The title as it was: only the player's breathing and the frame counter move on it.
    const auto asTitle = [&](const testsupport::RgbaImage& shot) {
        return !marked(shot) && testsupport::differingPixels(title, shot, 0, 0, 640, 400, tolerance) < 640 * 400 / 50;
    };
    press("x");
    const testsupport::RgbaImage back = waitFor(asTitle, 5);
    keep(back, "attract-stopped.png");
    EXPECT_TRUE(asTitle(back)) << "the key gave the title back as it was";
    testsupport::requestClose(window_);
    EXPECT_EQ(game_->waitExit(30), 0) << game_->standardError();
}

}  // namespace
