// Long seeded random play without a window: no exception, every live unit inside the field at a finite
// place, monstersLeft never below 0, and no heap growth once everything has been loaded.
#include <SDL/SDL_audio.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "quillon/benris.hpp"
#include "quillon/resource.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/savefile.hpp"
#include "quillon/system/variables.hpp"
#include "support/game_fixture.hpp"
#include "support/scenarios.hpp"
#include "util/utf.hpp"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#ifndef QUILLON_SOAK_UPDATES
#define QUILLON_SOAK_UPDATES 200000
#endif

namespace {

using namespace quillon::sortie;
using quillon::system::variables;

// Bytes the program holds on the heap right now.
std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Sounds and music load on first use, and a music keeps its decoder once it has played: loading all
// of them and playing each music once keeps that out of the comparison.
void loadEverySoundAndMusic() {
    for (const char* folder : {"se", "bgm"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path("../res") / folder)) {
            const std::u16string name = util::fromUtf8(entry.path().filename().string());
            if (folder[0] == 's') {
                quillon::Resource::instance().sound(name);
            } else {
                const quillon::Music music = quillon::Resource::instance().music(name);
                music.play();
                music.stop();
            }
        }
    }
}

// How far the unit stands outside the field, on the worse axis.
double outside(Vec2 p) {
    const double dx = std::max({-296 - p.x, p.x - 296, 0.0});
    const double dy = std::max({-224 - p.y, p.y - 176, 0.0});
    return std::max(dx, dy);
}

// A unit is put back inside the field and then moved by its velocity, so it may stand out by one
// step; the player's velocity shrinks to 0.6 of itself (plus a key's push) after that move.
bool insideTheField(const Unit& u) {
    const double speed = std::hypot(u.vel.x, u.vel.y);
    return outside(u.pos) <= speed / 0.6 + 4;
}

std::string describeUnit(const Unit& u, int index) {
    std::ostringstream out;
    out << "unit " << index << " type " << static_cast<int>(u.type) << " at (" << u.pos.x << ", " << u.pos.y
        << ") vel (" << u.vel.x << ", " << u.vel.y << ") age " << u.age;
    return out.str();
}

class Soak : public testsupport::GameTest {};

TEST_F(Soak, LongRandomPlayStaysSoundAndFlat) {
    constexpr int updates = QUILLON_SOAK_UPDATES;
    constexpr int warmUp = updates / 10;
    loadEverySoundAndMusic();
    resetGame(game);  // the stage music again
    // The game still starts its sounds and music, but the device stops asking the mixer for samples:
    // the music decoder, on the audio thread, grows its buffers as far as it has decoded in wall-clock
    // time, which no update decides and a loaded machine makes differ from run to run (by 12.7 KB).
    SDL_PauseAudio(1);
    // The life-up pickups are placed with the program-wide generator, seeded from the clock: seeded
    // here, a failing run can be replayed.
    quillon::defaultGenerator().seed(20261215);
    testsupport::RandomPlayer player(20261215);
    std::size_t heapAfterWarmUp = 0;
    std::int32_t lowestMonstersLeft = 0;
    const auto start = std::chrono::steady_clock::now();

    for (int update = 0; update < updates; ++update) {
        try {
            player.step(game, input);
        } catch (const std::exception& e) {
            FAIL() << "update " << update << " on floor " << game.floor << ": " << e.what();
        }
        const std::int32_t monstersLeft = variables.common[CommonSlot::monstersLeft].get<std::int32_t>();
        lowestMonstersLeft = std::min(lowestMonstersLeft, monstersLeft);
        ASSERT_GE(monstersLeft, 0) << "update " << update << " on floor " << game.floor;
        for (int i = 0; i < GameState::unitCount; ++i) {
            const Unit& u = game.units[i];
            if (!u.alive) continue;
            ASSERT_TRUE(std::isfinite(u.pos.x) && std::isfinite(u.pos.y))
                << "update " << update << " floor " << game.floor << ": " << describeUnit(u, i);
            ASSERT_TRUE(insideTheField(u))
                << "update " << update << " floor " << game.floor << ": " << describeUnit(u, i);
        }
        if (update == warmUp) heapAfterWarmUp = heapInUse();
        // Should the play not have cleared floor 10 by a quarter of the way, the record of a clear is
        // written as the game would, so that the endless floors are reached all the same.
        if (update == updates / 4 && player.clearedGames == 0) {
            std::printf("soak: no clear after %d updates; writing the record\n", update);
            recordClear();
        }
    }
    const std::size_t heapAtEnd = heapInUse();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %d updates in %.1f s; deepest floor %d; games cleared %d, lost %d, endless %d; "
                "heap after warm-up %zu, at the end %zu\n",
                updates, seconds, player.deepestFloor, player.clearedGames, player.lostGames,
                player.endlessGames, heapAfterWarmUp, heapAtEnd);
    // Heap in use may wobble by a block of the libraries; growth per floor or per game would not.
    EXPECT_LE(heapAtEnd, heapAfterWarmUp + 4 * 1024);
    EXPECT_GT(player.deepestFloor, 10) << "the play never reached the endless floors";
}

}  // namespace
