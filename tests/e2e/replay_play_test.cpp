// A game played with real X input and closed, then its replays/last.rep played back: the window's
// picture at the same frame of both runs is the same.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "quillon/replay/replayfile.hpp"
#include "quillon/sortie/controls.hpp"
#include "support/busy_display.hpp"
#include "support/game_process.hpp"
#include "support/rgba_image.hpp"
#include "support/x_window.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* shotFrame = "240";
// Below this row the frame-rate line differs by design, and the "REPLAY" mark in its box at the right.
constexpr int comparedRows = 440;
constexpr int markX = 530, markY = 105, markWidth = 110, markHeight = 35;

testsupport::RgbaImage loadBmp(const fs::path& path) {
    testsupport::RgbaImage image;
    SDL_Surface* const loaded = SDL_LoadBMP(path.c_str());
    if (loaded == nullptr) return image;
    SDL_PixelFormat rgba{};
    rgba.BitsPerPixel = 32;
    rgba.BytesPerPixel = 4;
    rgba.Rmask = 0x000000ff;
    rgba.Gmask = 0x0000ff00;
    rgba.Bmask = 0x00ff0000;
    rgba.Amask = 0xff000000;
    rgba.Gshift = 8;
    rgba.Bshift = 16;
    rgba.Ashift = 24;
    SDL_Surface* const surface = SDL_ConvertSurface(loaded, &rgba, SDL_SWSURFACE);
    SDL_FreeSurface(loaded);
    image.width = surface->w;
    image.height = surface->h;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const testsupport::Rgba8*>(surface->pixels) + y * surface->pitch / 4;
        image.pixels.insert(image.pixels.end(), row, row + surface->w);
    }
    SDL_FreeSurface(surface);
    return image;
}

TEST(ReplayPlay, APlayedGameAndItsReplayShowTheSamePictureAtTheSameFrame) {
    testsupport::ScratchFolder tree = testsupport::programTree();
    const fs::path liveShot = tree.path() / "live.bmp";
    const fs::path replayShot = tree.path() / "replay.bmp";
    {
        const auto game = testsupport::startGame(tree, {}, {"--screenshot", shotFrame, liveShot.string()});
        const unsigned long window = game->waitForWindow(30);
        ASSERT_NE(window, 0u) << game->standardError();
        // Walks, aims and shoots on the title screen until the frame has been drawn, then a little more.
        const Clock::time_point start = Clock::now();
        const char* const walks[] = {"d", "s", "a", "w"};
        int extra = 0;
        for (int step = 0; extra < 3 && Clock::now() - start < 90s; ++step) {
            const int x = 100 + (step * 137) % 440;
            const int y = 60 + (step * 89) % 300;
            testsupport::xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
                                 std::to_string(y));
            testsupport::sendKey(window, walks[step % 4], true);
            std::this_thread::sleep_for(150ms);
            testsupport::sendKey(window, walks[step % 4], false);
            testsupport::xdotool(std::string("click ") + (step % 5 == 4 ? "3" : "1"));
            std::this_thread::sleep_for(100ms);
            if (fs::exists(liveShot)) ++extra;
        }
        ASSERT_TRUE(fs::exists(liveShot)) << game->standardError();
        ASSERT_TRUE(testsupport::requestClose(window));
        ASSERT_EQ(game->waitExit(60), 0) << game->standardError();
    }
    const fs::path recording = tree.run() / "replays" / "last.rep";
    ASSERT_TRUE(fs::exists(recording));
    const quillon::replay::Recording played = quillon::replay::readReplay(recording.string(), quillon::sortie::controls::recorded);
    EXPECT_GT(played.steps.size(), 100u) << "the real input reached the recording";
    {
        const auto replay = testsupport::startGame(
            tree, {}, {"--replay", recording.string(), "--exit-at-end", "--screenshot", shotFrame, replayShot.string()});
        ASSERT_EQ(replay->waitExit(180), 0) << replay->standardError();
    }

    const testsupport::RgbaImage live = loadBmp(liveShot);
    const testsupport::RgbaImage replayed = loadBmp(replayShot);
    ASSERT_EQ(live.width, 640);
    ASSERT_EQ(live.height, 480);
    ASSERT_EQ(replayed.width, live.width);
    ASSERT_EQ(replayed.height, live.height);
    EXPECT_EQ(testsupport::differingPixels(live, replayed, 0, 0, 640, markY, 0), 0);
    EXPECT_EQ(testsupport::differingPixels(live, replayed, 0, markY, markX, comparedRows - markY, 0), 0);
    EXPECT_EQ(testsupport::differingPixels(live, replayed, 0, markY + markHeight, 640, comparedRows - markY - markHeight, 0), 0);
    // Nor is it a picture of nothing happening: the mark shows in the replay only.
    EXPECT_GT(testsupport::differingPixels(live, replayed, markX, markY, markWidth, markHeight, 0), 0);
}

TEST(ReplayPlay, ATruncatedRecordingPlaysItsWholeFramesSaysSoOnceAndEndsWithStatusOne) {
    testsupport::ScratchFolder tree = testsupport::programTree();
    const fs::path golden = fs::path(std::getenv("QUILLON_SOURCE_DIR")) / "tests" / "replays" / "lost-on-floor-1.rep";
    const fs::path cut = tree.path() / "cut.rep";
    fs::copy_file(golden, cut);
    fs::resize_file(cut, 300);
    const fs::path shot = tree.path() / "shot.bmp";
    const auto replay = testsupport::startGame(tree, {}, {"--replay", cut.string(), "--exit-at-end", "--screenshot", "10", shot.string()});
    EXPECT_EQ(replay->waitExit(180), 1);
    const std::string err = replay->standardError();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("truncated: "), std::string::npos) << err;
    EXPECT_TRUE(fs::exists(shot)) << "it was played";
    EXPECT_FALSE(fs::exists(tree.run() / "replays" / "last.rep")) << "watching records nothing";
}

// A picture asked for after the first game's last frame is never taken: the program says so and
// ends with status 1, rather than ending as if it had been written.
TEST(ReplayPlay, AScreenshotPastTheRecordingsEndIsSaidAndAFailure) {
    testsupport::ScratchFolder tree = testsupport::programTree();
    const fs::path golden = fs::path(std::getenv("QUILLON_SOURCE_DIR")) / "tests" / "replays" / "lost-on-floor-1.rep";
    const fs::path shot = tree.path() / "shot.bmp";
    // The recording's 2,360 frames run back to back: the end is the same, and comes in seconds.
    const auto replay = testsupport::startGame(tree, {{"QUILLON_UNPACED", "1"}},
                                               {"--replay", golden.string(), "--exit-at-end", "--screenshot", "500000", shot.string()});
    EXPECT_EQ(replay->waitExit(180), 1);
    const std::string err = replay->standardError();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("fukami: --screenshot 500000: the first game had "), std::string::npos) << err;
    EXPECT_NE(err.find(shot.string() + " was not written"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(shot));

    // One that can't be written says why in words of their own.
    const fs::path nowhere = tree.path() / "no-such-folder" / "shot.bmp";
    const auto unwritable =
        testsupport::startGame(tree, {}, {"--replay", golden.string(), "--exit-at-end", "--screenshot", "10", nowhere.string()});
    EXPECT_EQ(unwritable->waitExit(180), 1);
    const std::string why = unwritable->standardError();
    EXPECT_EQ(why.rfind("screenshot: Couldn't open " + nowhere.string(), 0), 0u) << why;
}

}  // namespace
