// Steady play allocates nothing: 600 whole frames of seeded random play (events, input, the recording
// of every frame, update, draw, swap, pacer step) in the real window, counted by this program's own
// operator new, after warm-up frames have loaded every picture, glyph and sound the play uses; then
// 300 muted, paused frames, and 300 of the options screen.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdint>
#include <filesystem>

#include "counting_new.hpp"
#include "quillon/benris.hpp"
#include "quillon/shell/mute.hpp"
#include "quillon/shell/options.hpp"
#include "quillon/shell/pause.hpp"
#include "quillon/resource.hpp"
#include "quillon/shell/settings.hpp"
#include "quillon/sortie/assists.hpp"
#include "quillon/sortie/flow.hpp"
#include "app/replaysession.hpp"
#include "support/game_frame.hpp"
#include "support/scenarios.hpp"
#include "util/fps.hpp"
#include "util/utf.hpp"

namespace {

using namespace quillon::sortie;
using namespace app;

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
    // Starts unmuted whatever build/run/settings.txt holds (another test's M writes there).
    const std::filesystem::path settings = std::filesystem::temp_directory_path() / "quillon-alloc-settings.txt";
    std::filesystem::remove(settings);
    quillon::shell::Settings::path = settings.string();
    testsupport::startGameWindow();
    loadOnFirstUseThingsFirst();
    recordGames(testing::TempDir() + "alloc-replays");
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
