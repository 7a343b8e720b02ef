// Steady play allocates nothing: 600 whole frames of seeded random play (events, input, the recording
// of every frame, update, draw, swap, pacer step) in the real window, counted by this program's own
// operator new, after warm-up frames have loaded every picture, glyph and sound the play uses; then
// 300 muted, paused frames and 300 of the options screen; then the title screen with its best-runs
// line, the table screen open, and attract mode playing.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "counting_new.hpp"
#include "quillon/benris.hpp"
#include "quillon/input/keybindings.hpp"
#include "quillon/shell/mute.hpp"
#include "quillon/shell/options.hpp"
#include "quillon/shell/pause.hpp"
#include "quillon/resource.hpp"
#include "quillon/shell/settings.hpp"
#include "quillon/sortie/assists.hpp"
#include "quillon/sortie/flow.hpp"
#include "app/bestruns/attract.hpp"
#include "app/bestruns/bestrunscreen.hpp"
#include "app/replays/replaysession.hpp"
#include "support/best_run_files.hpp"
#include "support/game_frame.hpp"
#include "support/scenarios.hpp"
#include "support/scratch_folder.hpp"
#include "util/fps.hpp"
#include "util/utf.hpp"

namespace {

using namespace quillon::sortie;
using namespace app;
using namespace app::bestruns;
using namespace app::replays;

// A clock that moves one frame per reading, so the pacer never sleeps.
std::uint32_t fakeTicks() {
    static std::uint32_t now = 0;
    return now += 17;
}
void noSleep(std::uint32_t) {}

// Loaded on first use, which may be inside the count: every sound effect, the glyphs of the digits
// (a score shows a new one now and then; the start-up preloads only kana and signs), and the
// program-wide generator (seeded once, through a seed sequence that allocates) that places a
// life-up pickup.
void loadOnFirstUseThingsFirst() {
    for (const auto& entry : std::filesystem::directory_iterator("../res/se"))
        quillon::Resource::instance().sound(util::fromUtf8(entry.path().filename().string()));
    for (const char16_t* font : {u"main", u"data"}) quillon::Resource::instance().font(font).preload(u"0123456789");
    quillon::defaultGenerator();
}

TEST(NoAllocation, SteadyPlayAndThePacerAllocateNothing) {
    // Starts unmuted whatever build/run/settings.txt holds (another test's M writes there). The files
    // in a folder of this run's own: another checkout's run of this test at the same moment would
    // otherwise put its recordings and table in the place of these.
    const testsupport::ScratchFolder scratch("no-allocation");
    const std::string replays = (scratch.path() / "replays").string();
    const std::filesystem::path settings = scratch.path() / "settings.txt";
    std::filesystem::remove(settings);
    quillon::shell::Settings::path = settings.string();
    testsupport::startGameWindow();
    loadOnFirstUseThingsFirst();
    recordGames(replays);
    GameState& game = gameState();
    testsupport::ScriptedInput input;
    resetGame(game);
    testsupport::RandomPlayer player(4242);
    util::FPS::setUp(fakeTicks, noSleep);

    const auto frame = [&] {
        player.chooseInput(game, input);
        testsupport::runFrame(input);
        util::FPS::step();
    };
    // The title screen, the way down and the first floor's countdown, all drawn: every picture of
    // the play is loaded by then.
    for (int i = 0; i < 400; ++i) frame();
    ASSERT_EQ(game.floor, 1);
    ASSERT_TRUE(game.units[0].alive) << "the player fell during the warm-up";

    const std::size_t before = alloctest::allocations;
    for (int i = 0; i < 600; ++i) frame();
    EXPECT_EQ(alloctest::allocations - before, 0u);
    EXPECT_GE(game.floor, 1);

    // Muted and paused: the icon and the pause screen's glyphs load on first use, then the paused
    // frames (veil, texts, overlay) allocate nothing either.
    quillon::shell::Settings::load(settings.string());  // M writes its choice there, not beside the other tests
    input.tapKey(SDLK_m);
    input.tapKey(SDLK_p);
    for (int i = 0; i < 10; ++i) frame();
    ASSERT_TRUE(quillon::shell::Pause::paused());
    ASSERT_TRUE(quillon::shell::Mute::muted());
    const std::size_t beforePaused = alloctest::allocations;
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(alloctest::allocations - beforePaused, 0u);

    // The options screen over the pause, its rows scrolled through by a held key: every row's
    // glyphs are loaded on the first way down, then going round again allocates nothing.
    input.tapKey(SDLK_o);
    frame();
    ASSERT_TRUE(quillon::shell::Options::isOpen());
    input.holdKey(SDLK_DOWN);
    for (int i = 0; i < 300; ++i) frame();
    const std::size_t beforeOptions = alloctest::allocations;
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(alloctest::allocations - beforeOptions, 0u);
    input.releaseKey(SDLK_DOWN);
    input.tapKey(SDLK_ESCAPE);
    frame();
    ASSERT_FALSE(quillon::shell::Options::isOpen());
    input.tapKey(SDLK_p);
    frame();
    ASSERT_FALSE(quillon::shell::Pause::paused());
    quillon::shell::Mute::set(false);
    std::filesystem::remove(settings);

    // The title screen's line and the best-runs table: their glyphs load on first use, and the
    // table's rows are written when it opens; then their frames allocate nothing.
    const std::filesystem::path scores = scratch.path() / "scores.txt";
    std::ofstream(scores) << "fukami scores 1\n"
                          << "normal 12000 5 lost 2026-12-13 09:00:00 3037 normal-1.rep\n"
                          << "normal 800 2 cleared 2026-12-14 09:00:00 600 -\n";
    offerBestRuns(bestRunFiles(scores.string(), replays), replays);
    resetGame(game);
    const auto idleFrame = [&] {
        testsupport::runFrame(input);
        util::FPS::step();
    };
    for (int i = 0; i < 10; ++i) idleFrame();
    const std::size_t beforeTitle = alloctest::allocations;
    for (int i = 0; i < 300; ++i) idleFrame();
    EXPECT_EQ(alloctest::allocations - beforeTitle, 0u) << "the title screen with its best-runs line";
    // A moved key: the title names it, without allocating.
    quillon::input::KeyBindings::bind(0, SDLK_i);
    for (int i = 0; i < 10; ++i) idleFrame();
    const std::size_t beforeMovedKeys = alloctest::allocations;
    for (int i = 0; i < 300; ++i) idleFrame();
    EXPECT_EQ(alloctest::allocations - beforeMovedKeys, 0u) << "the title's line of moved keys";
    quillon::input::KeyBindings::resetDefaults();
    input.tapKey(SDLK_h);
    for (int i = 0; i < 10; ++i) idleFrame();
    // The second run has no recording: Enter on it puts the table's line under the rows.
    input.tapKey(SDLK_DOWN);
    for (int i = 0; i < 10; ++i) idleFrame();
    input.tapKey(SDLK_RETURN);
    for (int i = 0; i < 10; ++i) idleFrame();
    ASSERT_TRUE(bestRunScreenOpen());
    const std::size_t beforeTable = alloctest::allocations;
    for (int i = 0; i < 300; ++i) idleFrame();
    EXPECT_EQ(alloctest::allocations - beforeTable, 0u) << "the best-runs table";
    input.tapKey(SDLK_ESCAPE);
    idleFrame();
    ASSERT_FALSE(bestRunScreenOpen());

    // Attract mode: the idle title sets its game aside and plays the best run (a golden game), whose
    // frames allocate nothing once it has begun.
    const BestRunFiles best = bestRunFiles(scores.string(), replays);
    testsupport::writeBestRuns(best, "fukami scores 1\nnormal 12000 5 lost 2026-12-13 09:00:00 3037 normal-1.rep\n");
    // The title's idle frames were counted above: it waits one second here, not the player's thirty.
    setenv("QUILLON_ATTRACT_DELAY", "1", 1);
    offerAttract(best);
    unsetenv("QUILLON_ATTRACT_DELAY");
    input = testsupport::ScriptedInput();  // a key held from the play would keep the title from being idle
    for (int i = 0; i < 2 * 60; ++i) idleFrame();
    ASSERT_TRUE(attractPlaying());
    const std::size_t beforeAttract = alloctest::allocations;
    for (int i = 0; i < 600; ++i) idleFrame();
    EXPECT_EQ(alloctest::allocations - beforeAttract, 0u) << "attract mode playing";
    ASSERT_TRUE(attractPlaying());
    input.tapKey(SDLK_x);
    idleFrame();
    ASSERT_FALSE(attractPlaying());
    offerAttract(std::nullopt);
    std::filesystem::remove(scores);

    const std::size_t beforePacer = alloctest::allocations;
    for (int i = 0; i < 600; ++i) util::FPS::step();
    EXPECT_EQ(alloctest::allocations - beforePacer, 0u);
}

// With every assist on: the marks follow the play and the player is drawn over the rest, and the
// frames allocate nothing either once the marks were made during the warm-up.
TEST(NoAllocation, SteadyPlayWithEveryAssistAllocatesNothing) {
    assists = {true, true, true, true};
    testsupport::startGameWindow();
    loadOnFirstUseThingsFirst();
    // The marks' picture loads when a mark is first drawn, which on floor 1 may be late.
    quillon::Resource::instance().texture(u"marks.png");
    GameState& game = gameState();
    testsupport::ScriptedInput input;
    resetGame(game);
    testsupport::RandomPlayer player(4242);
    const auto frame = [&] {
        player.chooseInput(game, input);
        testsupport::runFrame(input);
    };
    for (int i = 0; i < 400; ++i) frame();
    ASSERT_EQ(game.floor, 1);

    const std::size_t before = alloctest::allocations;
    for (int i = 0; i < 600; ++i) frame();
    EXPECT_EQ(alloctest::allocations - before, 0u);
    assists = Assists{};
}

}  // namespace
