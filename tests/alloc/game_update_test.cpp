// Steady play allocates nothing: the game update, with its HUD texts, sounds and end screen, is counted.
#include <SDL/SDL_keysym.h>
#include <SDL/SDL_mouse.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "counting_new.hpp"
#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/floors.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/system/variables.hpp"
#include "support/game_fixture.hpp"

namespace {

using namespace quillon::sortie;
using quillon::system::variables;

class Allocation : public testsupport::GameTest {
protected:
    // Runs frames updates; the allocations during the updates alone (this thread's: the mixer's
    // allocates nothing through operator new), not those of the scripted input around them.
    std::size_t countDuring(int frames, bool clicking) {
        std::size_t counted = 0;
        for (int n = 0; n < frames; ++n) {
            input.pointAtWorld(100 - n, 50);
            if (clicking && n % 3 == 0) input.click(SDL_BUTTON_LEFT);
            if (clicking && n % 50 == 0) input.click(SDL_BUTTON_RIGHT);
            input.nextFrame();
            const std::size_t before = alloctest::allocations;
            updateGame(game);
            counted += alloctest::allocations - before;
        }
        return counted;
    }
};

TEST_F(Allocation, SteadyPlayAllocatesNothing) {
    const std::size_t before = alloctest::allocations;
    const std::u16string probe(100, u'x');
    ASSERT_EQ(alloctest::allocations - before, 1u) << "the counting operator new is in use";

    // Warm up: every sound and text once, so the registry's cache and the texts' buffers are filled.
    countDuring(120, true);
    variables.common[CommonSlot::score] = std::int32_t{123456};
    countDuring(2, true);
    EXPECT_EQ(countDuring(300, true), 0u) << "title screen";

    setUpFloor(game);
    countDuring(120, true);
    EXPECT_EQ(countDuring(300, true), 0u) << "floor 1";

    game.frame += 100;
    for (int i = 0; i < 3; ++i) {
        variables.common[CommonSlot::damageCooldown] = std::int32_t{0};
        changeLife(game, 1);
    }
    countDuring(3, false);
    EXPECT_EQ(countDuring(120, false), 0u) << "end screen";
}

}  // namespace
