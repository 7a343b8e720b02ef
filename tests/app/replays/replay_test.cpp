// Recorded games replay exactly: the state hash of every frame of the live run, game by game across
// the end screen's Esc, and a single flipped input bit shows.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "quillon/benris.hpp"
#include "quillon/loophooks.hpp"
#include "quillon/window.hpp"
#include "quillon/overlay.hpp"
#include "quillon/shell/frame.hpp"
#include "quillon/shell/pause.hpp"
#include "quillon/replay/recorder.hpp"
#include "app/connect.hpp"
#include "quillon/sortie/assists.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/recordflags.hpp"
#include "quillon/sortie/logicversion.hpp"
#include "quillon/sortie/trigonometry.hpp"
#include "app/replays/replaygame.hpp"
#include "app/replays/replaysession.hpp"
#include "quillon/sortie/statehash.hpp"
#include "app/replays/verify.hpp"
#include "support/connected_game.hpp"
#include "support/scenarios.hpp"
#include "support/sdl_fixture.hpp"

namespace {

using namespace quillon::sortie;
using namespace app;
using namespace app::replays;
using namespace quillon::replay;
namespace fs = std::filesystem;

// The game connected to the frame loop as the program connects it: the loop's input step completes
// each frame through the shell's controls and the replay step.
class ReplayTest : public testsupport::ConnectedGameTest {
protected:
    void TearDown() override {
        fs::remove_all("replays");
        ConnectedGameTest::TearDown();
    }

    // Frames of scripted play through the frame loop's input step, the hash after each update; with
    // untilOver, only until the game is over.
    std::vector<std::uint64_t> play(testsupport::RandomPlayer& player, int frames, bool untilOver = false) {
        std::vector<std::uint64_t> hashes;
        for (int i = 0; i < frames && !(untilOver && gameOver(game)); ++i) {
            player.chooseInput(game, input);
            input.run(game);
            hashes.push_back(hashState(game));
        }
        return hashes;
    }

    // The hash after each frame of a recording played from its start, watched at the given window
    // scale (2: the doubled window of F5).
    std::vector<std::uint64_t> replay(const Recording& recording, int scale = 1) {
        checkLogicVersion(recording.header);
        startRecordedGame(game, recording.header);
        Playback playback(controls::recorded, recording);
        std::vector<std::uint64_t> hashes;
        InputRecord frame;
        quillon::windowScale = scale;
        while (playback.next(frame)) {
            applyInput(controls::recorded, frame);
            updateGame(game);
            hashes.push_back(hashState(game));
        }
        quillon::windowScale = 1;
        endRecordedGame();
        return hashes;
    }
};

// The frame at which a recording's steps first hold a left click, from frame `from` on, and the byte
// of that change's value.
struct Click {
    std::size_t frame = 0;
    std::size_t valueAt = 0;
};

Click firstClickFrom(const std::vector<std::uint8_t>& image, std::size_t from) {
    std::size_t at = headerSize;
    std::size_t frame = 0;
    while (at + checksumSize < image.size()) {
        const int n = image[at];
        for (int i = 0; i < n; ++i) {
            const std::size_t change = at + 1 + 4u * i;
            const int code = image[change] | image[change + 1] << 8;
            if (frame >= from && code == buttonCode + SDL_BUTTON_LEFT && image[change + 2] == 2) return {frame, change + 2};
        }
        at += 1 + 4u * n;
        frame += image[at] | image[at + 1] << 8;
        at += 2;
    }
    return {};
}

TEST_F(ReplayTest, AGameOfSeveralFloorsReplaysFrameForFrameAndOneFlippedBitDiverges) {
    quillon::defaultGenerator().seed(5);
    recordGames("replays");
    testsupport::RandomPlayer player(31, 400);
    const std::vector<std::uint64_t> live = play(player, 3000, true);
    ASSERT_GE(player.deepestFloor, 3);
    endReplays(game);

    const Recording recording = readReplay("replays/last.rep", controls::recorded);
    EXPECT_FALSE(recording.truncated);
    const std::vector<std::uint64_t> replayed = replay(recording);
    ASSERT_EQ(replayed.size(), live.size());
    for (std::size_t i = 0; i < live.size(); ++i) ASSERT_EQ(replayed[i], live[i]) << "frame " << i + 1;
    EXPECT_EQ(replay(recording, 2), live) << "watched in the doubled window";
    EXPECT_EQ(describe(verifyRecording(recording)), describe({static_cast<std::uint32_t>(live.size()), game.floor, quillon::intVar(CommonSlot::score), live.back()}));

    // A left click on a floor in play becomes no click: the shot it fired is missing from then on.
    std::vector<std::uint8_t> image = encodeReplay(recording.header, recording.steps);
    const Click click = firstClickFrom(image, 1500);
    ASSERT_GT(click.frame, 0u);
    image[click.valueAt] ^= 2;
    image.resize(image.size() - checksumSize);
    image.erase(image.begin(), image.begin() + headerSize);
    const std::vector<std::uint64_t> flipped = replay(parseReplay(encodeReplay(recording.header, image).data(),
                                                                  headerSize + image.size() + checksumSize, controls::recorded));
    ASSERT_EQ(flipped.size(), live.size());
    for (std::size_t i = 0; i < click.frame; ++i) ASSERT_EQ(flipped[i], live[i]) << "frame " << i + 1;
    EXPECT_NE(flipped[click.frame], live[click.frame]) << "the click's own frame";
    EXPECT_NE(flipped.back(), live.back());
}

TEST_F(ReplayTest, EveryGameOfASessionIsKeptAndReplaysAcrossTheEndScreensEsc) {
    quillon::defaultGenerator().seed(8);
    recordGames("replays");
    testsupport::RandomPlayer player(3, 300);
    std::vector<std::uint64_t> live;
    while (player.lostGames + player.clearedGames == 0) {
        const std::vector<std::uint64_t> more = play(player, 1);
        live.push_back(more.back());
        ASSERT_LT(live.size(), 100000u) << "the first game never ended";
    }
    // Through the end screen and its Esc, then a while into the next game.
    while (game.frame != 0) live.push_back(play(player, 1).back());
    const std::size_t firstGame = live.size() - 1;  // the Esc's frame starts the second recording
    const std::vector<std::uint64_t> more = play(player, 600);
    live.insert(live.end(), more.begin(), more.end());
    endReplays(game);

    std::vector<fs::path> dated;
    for (const auto& entry : fs::directory_iterator("replays")) {
        if (entry.path().filename() != "last.rep") dated.push_back(entry.path());
    }
    std::sort(dated.begin(), dated.end());
    ASSERT_EQ(dated.size(), 2u);
    // The first to end holds the first game; last.rep the second.
    Recording first = readReplay(dated[0].string(), controls::recorded);
    if (first.header.frameCount != firstGame) first = readReplay(dated[1].string(), controls::recorded);
    ASSERT_EQ(first.header.frameCount, firstGame);
    EXPECT_EQ(first.header.flags & ReplayHeader::continuesPrevious, 0);
    EXPECT_EQ(replay(first), std::vector<std::uint64_t>(live.begin(), live.begin() + firstGame));

    const Recording second = readReplay("replays/last.rep", controls::recorded);
    EXPECT_NE(second.header.flags & ReplayHeader::continuesPrevious, 0);
    EXPECT_EQ(replay(second), std::vector<std::uint64_t>(live.begin() + firstGame, live.end()));
}

// The frame loop's own order: the input completed (sources, mute and pause keys, then the replay
// step unless the pause holds the frame) and the game updated only in frames the pause lets through.
class LoopReplayTest : public ReplayTest {
protected:
    // One frame; the state hash is added to hashes when the game was updated.
    void frame(std::vector<std::uint64_t>& hashes) {
        input.nextFrame();
        if (quillon::shell::Pause::holdsFrame()) return;
        updateGame(game);
        hashes.push_back(hashState(game));
    }
    void playFrames(testsupport::RandomPlayer& player, int frames, std::vector<std::uint64_t>& hashes) {
        for (int i = 0; i < frames; ++i) {
            player.chooseInput(game, input);
            frame(hashes);
        }
    }
    // A key alone in a frame of its own, the player's other input let go.
    void tapAlone(int key, std::vector<std::uint64_t>& hashes) {
        input = testsupport::ScriptedInput();
        input.tapKey(key);
        frame(hashes);
    }
};

TEST_F(LoopReplayTest, PausedFramesAreNotRecordedAndTheTitleKeyKeepsTheAbandonedGame) {
    quillon::defaultGenerator().seed(12);
    recordGames("replays");
    testsupport::RandomPlayer player(17, 300);
    std::vector<std::uint64_t> first;
    for (int i = 0; player.deepestFloor < 1; ++i) {
        ASSERT_LT(i, 5000) << "never went down the stairs";
        playFrames(player, 1, first);
    }
    playFrames(player, 100, first);

    // Paused for a while in the middle of the floor, with the player's input going on underneath.
    tapAlone(SDLK_p, first);
    ASSERT_TRUE(quillon::shell::Pause::paused());
    const std::size_t beforePause = first.size();
    playFrames(player, 40, first);
    ASSERT_EQ(first.size(), beforePause) << "a paused frame reached the game";
    tapAlone(SDLK_p, first);
    ASSERT_FALSE(quillon::shell::Pause::paused());
    playFrames(player, 100, first);
    const int abandonedFloor = game.floor;
    const int abandonedScore = quillon::intVar(CommonSlot::score);
    ASSERT_GE(abandonedFloor, 1);

    // T on the pause screen: that game is kept as it stood, and the title starts a recording of its own.
    tapAlone(SDLK_p, first);
    tapAlone(SDLK_t, first);
    EXPECT_EQ(game.floor, 0);
    std::vector<std::uint64_t> second;
    playFrames(player, 30, second);
    endReplays(game);

    // Named for the floor and score it was abandoned with.
    const std::string name = "-B" + std::to_string(abandonedFloor) + "F-" + std::to_string(abandonedScore) + ".rep";
    std::vector<fs::path> dated;
    for (const auto& entry : fs::directory_iterator("replays")) {
        const std::string file = entry.path().filename().string();
        if (file.size() > name.size() && file.compare(file.size() - name.size(), name.size(), name) == 0) {
            dated.push_back(entry.path());
        }
    }
    ASSERT_EQ(dated.size(), 1u) << "no recording named *" << name;
    const Recording abandoned = readReplay(dated[0].string(), controls::recorded);
    EXPECT_EQ(abandoned.header.frameCount, first.size());
    EXPECT_EQ(replay(abandoned), first);

    const Recording title = readReplay("replays/last.rep", controls::recorded);
    EXPECT_EQ(title.header.flags & ReplayHeader::continuesPrevious, 0);
    EXPECT_EQ(replay(title), second);
}

TEST_F(LoopReplayTest, EscStopsARecordingBeingPlayedInsteadOfPausingIt) {
    quillon::defaultGenerator().seed(4);
    recordGames("replays");
    testsupport::RandomPlayer player(9, 300);
    std::vector<std::uint64_t> hashes;
    playFrames(player, 300, hashes);
    endReplays(game);

    playRecording(readReplay("replays/last.rep", controls::recorded), false, "replays");
    input = testsupport::ScriptedInput();
    for (int i = 0; i < 100; ++i) frame(hashes);
    ASSERT_TRUE(playingRecording());
    tapAlone(SDLK_p, hashes);
    EXPECT_TRUE(quillon::shell::Pause::paused()) << "P pauses a replay like a game";
    tapAlone(SDLK_p, hashes);
    tapAlone(SDLK_ESCAPE, hashes);
    EXPECT_FALSE(playingRecording());
    EXPECT_FALSE(quillon::shell::Pause::paused());
    EXPECT_EQ(game.floor, 0);
}

// In a window, so that SDL's event queue takes pushed events, which reach the game through the
// loop's own event step as a player's do.
class TapReplayTest : public ReplayTest {
protected:
    static void SetUpTestSuite() {
        testsupport::openWindow();
        ReplayTest::SetUpTestSuite();
    }
    static void push(Uint8 type) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }
    // The frame's new shots.
    int frame(std::vector<std::uint64_t>& hashes) {
        bool before[GameState::attackCount];
        for (int i = 0; i < GameState::attackCount; ++i) before[i] = game.attacks[i].alive;
        input.run(game);
        hashes.push_back(hashState(game));
        int shots = 0;
        for (int i = 0; i < GameState::attackCount; ++i) shots += game.attacks[i].alive && !before[i] ? 1 : 0;
        return shots;
    }
};

TEST_F(TapReplayTest, AClickShorterThanAFrameShootsOnceAndItsRecordingReplays) {
    quillon::defaultGenerator().seed(5);
    recordGames("replays");
    input.pointAtWorld(150, 60);
    std::vector<std::uint64_t> hashes;
    for (int i = 0; i < 10; ++i) frame(hashes);
    for (int tap = 0; tap < 5; ++tap) {
        SCOPED_TRACE(tap);
        push(SDL_MOUSEBUTTONDOWN);
        push(SDL_MOUSEBUTTONUP);
        EXPECT_EQ(frame(hashes), 1);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(frame(hashes), 0);
    }
    endReplays(game);
    EXPECT_EQ(replay(readReplay("replays/last.rep", controls::recorded)), hashes);
}

TEST_F(ReplayTest, AGamePlayedWithArrivalGraceReplaysWithItAndNotAsANormalGame) {
    assists.arrivalGrace = true;
    resetGame(game);
    quillon::defaultGenerator().seed(5);
    recordGames("replays");
    testsupport::RandomPlayer player(31, 400);
    const std::vector<std::uint64_t> live = play(player, 3000, true);
    endReplays(game);
    const VerifyResult played{static_cast<std::uint32_t>(live.size()), game.floor, quillon::intVar(CommonSlot::score),
                              live.back()};

    Recording recording = readReplay("replays/last.rep", controls::recorded);
    EXPECT_EQ(recording.header.version, 2);
    EXPECT_NE(recording.header.gameFlags & recordFlag::arrivalGrace, 0);
    // Watched by a player who plays without the assist, which is theirs again afterwards.
    assists.arrivalGrace = false;
    EXPECT_EQ(replay(recording), live);
    EXPECT_EQ(describe(verifyRecording(recording)), describe(played));
    EXPECT_FALSE(assists.arrivalGrace);

    recording.header.gameFlags &= static_cast<std::uint16_t>(~recordFlag::arrivalGrace);
    recording.header.version = versionFor(recording.header);
    EXPECT_NE(describe(verifyRecording(recording)), describe(played)) << "the same input as a normal game";
}

// A recording of the earlier logic version replays with that version's trigonometry, the one it was
// made with; the game after it, live or recorded, computes with the newest again.
TEST_F(ReplayTest, ARecordingOfTheEarlierLogicVersionReplaysWithItsOwnTrigonometry) {
    const fs::path golden = fs::path(std::getenv("QUILLON_SOURCE_DIR")) / "tests" / "replays" / "v1";
    Recording earlier = readReplay((golden / "floor-5-special.rep").string(), controls::recorded);
    ASSERT_EQ(earlier.header.logicVersion, 1u);
    const std::vector<std::uint64_t> hashes = replay(earlier);
    EXPECT_EQ(logicVersionInPlay(), logicVersion);
    const VerifyResult result{static_cast<std::uint32_t>(hashes.size()), game.floor, quillon::intVar(CommonSlot::score),
                              hashes.back()};
    std::ifstream expected(golden / "floor-5-special.expected");
    std::string line;
    std::getline(expected, line);
    EXPECT_EQ(describe(result), line);

    // The same input under the newest version: the same game to the eye, another state to the bit.
    earlier.header.logicVersion = logicVersion;
    const std::vector<std::uint64_t> newest = replay(earlier);
    EXPECT_EQ(newest.size(), hashes.size());
    EXPECT_NE(newest.back(), hashes.back());

    resetGame(game);
    quillon::defaultGenerator().seed(5);
    recordGames("replays");
    testsupport::RandomPlayer player(31, 400);
    const std::vector<std::uint64_t> live = play(player, 600);
    endReplays(game);
    const Recording recorded = readReplay("replays/last.rep", controls::recorded);
    EXPECT_EQ(recorded.header.logicVersion, logicVersion);
    EXPECT_EQ(replay(recorded), live);
}

TEST_F(ReplayTest, ARecordingOfAnotherGameLogicIsRefusedNamingBothVersions) {
    ReplayHeader header;
    header.logicVersion = 0;
    try {
        checkLogicVersion(header);
        FAIL() << "accepted";
    } catch (const ReplayFileError& e) {
        EXPECT_STREQ(e.what(), ("recorded by game logic version 0; this program's game logic is version " +
                                std::to_string(logicVersion)).c_str());
    }
}

}  // namespace
