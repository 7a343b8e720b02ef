// The cursor: window pixels become the 640 x 480 logical picture's once, in the loop's input step,
// and the game and its recording read those at either window scale.
#include "quillon/cursor.hpp"

#include <SDL/SDL_mouse.h>
#include <gtest/gtest.h>

#include <cmath>

#include "quillon/gamemain.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/system/variables.hpp"
#include "quillon/window.hpp"
#include "support/game_fixture.hpp"
#include "util/mouse.hpp"

namespace {

using namespace quillon::sortie;
using quillon::Cursor;

class CursorTest : public testsupport::GameTest {
protected:
    void TearDown() override {
        quillon::windowScale = 1;
        GameTest::TearDown();
    }
};

TEST_F(CursorTest, AClickInTheDoubledWindowAimsAtItsLogicalPixel) {
    quillon::windowScale = 2;  // as F5 leaves it; the game runs without a window here
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 1000;
    motion.motion.y = 400;
    util::Mouse::handleEvent(motion);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    util::Mouse::handleEvent(press);
    util::Mouse::advanceFrame();
    quillon::GameMain::completeInput();  // no hooks: F5 and the cursor
    EXPECT_EQ(Cursor::x, 500);
    EXPECT_EQ(Cursor::y, 200);
    EXPECT_EQ(util::Mouse::x, 1000) << "the mouse stays in window pixels";
    const quillon::input::InputRecord recorded = quillon::input::captureInput(controls::recorded);
    EXPECT_EQ(recorded.x, 500);
    EXPECT_EQ(recorded.y, 200);

    updateGame(game);
    EXPECT_EQ(game.cursor.x, 180);  // world (500 - 320, 240 - 200)
    EXPECT_EQ(game.cursor.y, 40);
    const quillon::system::Actor& crosshair = quillon::system::variables.actor[slot::crosshair];
    EXPECT_EQ(crosshair.position.x, 500);
    EXPECT_EQ(crosshair.position.y, 280);
    const Attack& shot = game.attacks[0];
    ASSERT_TRUE(shot.alive);
    // Towards (180, 40) from the player at the centre, give or take the shot's little scatter.
    EXPECT_NEAR(std::atan2(shot.vel.y, shot.vel.x), std::atan2(40.0, 180.0), 0.2);
}

TEST_F(CursorTest, APlacedCursorMovesTheMouseToItsWindowPixel) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        quillon::windowScale = scale;
        Cursor::place(639, 7);
        EXPECT_EQ(util::Mouse::x, 639 * scale);
        EXPECT_EQ(util::Mouse::y, 7 * scale);
        util::Mouse::x += scale - 1;  // an odd window pixel of the doubled window
        Cursor::followMouse();
        EXPECT_EQ(Cursor::x, 639);
        EXPECT_EQ(Cursor::y, 7);
    }
}

}  // namespace
