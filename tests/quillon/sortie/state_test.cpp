// The game state's initial image: what a cleared state holds, and that clearing needs no large stack.
#include <gtest/gtest.h>
#include <pthread.h>

#include <cmath>

#include "quillon/sortie/state.hpp"

namespace {

using namespace quillon::sortie;

TEST(GameStateImage, ClearingRestoresEveryDefault) {
    GameState& game = gameState();
    game.units[0].alive = true;
    game.units[999].param[7] = 1;
    game.corpses[3].age = 9;
    game.attacks[99].alive = true;
    game.frame = 77;
    game.floor = 4;
    game.endless = true;
    game.stairs = {1, 2};
    clearState(game);
    EXPECT_FALSE(game.units[0].alive);
    EXPECT_TRUE(std::isnan(game.units[999].param[7]));
    EXPECT_EQ(game.corpses[3].age, 0);
    EXPECT_FALSE(game.attacks[99].alive);
    EXPECT_EQ(game.frame, 0);
    EXPECT_EQ(game.floor, 0);
    EXPECT_FALSE(game.endless);
    EXPECT_TRUE(std::isnan(game.stairs.x));
    EXPECT_TRUE(std::isnan(game.cursor.y));
}

// The record is far larger than the stack given here: clearing through a temporary would crash.
TEST(GameStateImage, ClearingWorksOnASmallStack) {
    static_assert(sizeof(GameState) > 200 * 1024, "the record is as large as the test assumes");
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 64 * 1024), 0);
    pthread_t thread;
    const auto clear = [](void*) -> void* {
        gameState().frame = 5;
        clearState(gameState());
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, clear, nullptr), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(gameState().frame, 0);
}

}  // namespace
