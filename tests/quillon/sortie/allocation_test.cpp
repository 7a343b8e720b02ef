// Steady play allocates nothing: the game update, with its HUD texts, sounds and end screen, is counted.
#include <SDL/SDL_keysym.h>
#include <SDL/SDL_mouse.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/floors.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/system/variables.hpp"
#include "support/game_fixture.hpp"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

// Counts the allocations of this thread's game code while counting is on (the mixer's thread does
// not allocate through operator new).
void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// GCC takes these frees for a mismatch with the new-expressions they end up inlined into.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace quillon::sortie;
using quillon::system::variables;

class Allocation : public testsupport::GameTest {
protected:
    // Runs frames updates with allocation counting on; returns the count.
    long countDuring(int frames, bool clicking) {
        allocations = 0;
        for (int n = 0; n < frames; ++n) {
            input.pointAtWorld(100 - n, 50);
            if (clicking && n % 3 == 0) input.click(SDL_BUTTON_LEFT);
            if (clicking && n % 50 == 0) input.click(SDL_BUTTON_RIGHT);
            input.nextFrame();
            counting = true;
            updateGame(game);
            counting = false;
        }
        return allocations;
    }
};

TEST_F(Allocation, SteadyPlayAllocatesNothing) {
    counting = true;
    const std::u16string probe(100, u'x');
    counting = false;
    ASSERT_EQ(allocations, 1) << "the counting operator new is in use";

    // Warm up: every sound and text once, so the registry's cache and the texts' buffers are filled.
    countDuring(120, true);
    variables.common[CommonSlot::score] = std::int32_t{123456};
    countDuring(2, true);
    EXPECT_EQ(countDuring(300, true), 0) << "title screen";

    setUpFloor(game);
    countDuring(120, true);
    EXPECT_EQ(countDuring(300, true), 0) << "floor 1";

    game.frame += 100;
    for (int i = 0; i < 3; ++i) {
        variables.common[CommonSlot::damageCooldown] = std::int32_t{0};
        changeLife(game, 1);
    }
    countDuring(3, false);
    EXPECT_EQ(countDuring(120, false), 0) << "end screen";
}

}  // namespace
