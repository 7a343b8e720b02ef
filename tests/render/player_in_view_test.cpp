// The keep-the-player-in-view assist on the title screen, the player under the title logo: with it, only the player's sprite and the crosshair change, drawn over the picture; without
// it, the designed frame.
#include <gtest/gtest.h>

#include <cmath>

#include "quillon/sortie/assists.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/state.hpp"
#include "quillon/system/variables.hpp"
#include "support/frame_readback.hpp"
#include "support/game_frame.hpp"
#include "support/scripted_input.hpp"

namespace {

using namespace quillon::sortie;
using quillon::system::Actor;
using quillon::system::variables;

// Within the size x size box round (x, y), in window pixels from the bottom left, with a pixel to spare.
bool within(int px, int py, double x, double y, double size) {
    return std::abs(px + 0.5 - x) <= size / 2 + 1 && std::abs(py + 0.5 - y) <= size / 2 + 1;
}

TEST(PlayerInView, OnlyThePlayerAndTheCrosshairComeOverTheTitle) {
    testsupport::startGameWindow();
    GameState& game = gameState();
    resetGame(game);
    testsupport::ScriptedInput input;
    input.pointAt(100, 100);
    for (int i = 0; i < 120; ++i) testsupport::runFrame(input);
    ASSERT_EQ(game.floor, 0);
    // The player under the middle of the falling title logo.
    const double playerY = std::round(variables.actor[slot::title].position.y) - 8;
    variables.actor[slot::unitSprite].position.y = playerY;

    const testsupport::Frame designed = testsupport::drawnFrame();
    assists.playerInView = true;
    const testsupport::Frame lifted = testsupport::drawnFrame();
    assists.playerInView = false;
    EXPECT_EQ(testsupport::difference(testsupport::drawnFrame(), designed).pixels, 0);

    // The player stands on its feet at the world's (0, playerY); the crosshair is HUD.
    const Actor& cross = variables.actor[slot::crosshair];
    int playerPixels = 0, elsewhere = 0;
    for (int y = 0; y < designed.height; ++y) {
        for (int x = 0; x < designed.width; ++x) {
            const std::size_t at = 4 * (static_cast<std::size_t>(y) * designed.width + x);
            bool same = true;
            for (int c = 0; c < 3; ++c) same = same && designed.rgba[at + c] == lifted.rgba[at + c];
            if (same) continue;
            if (within(x, y, 320, 240 + playerY + 8, 16)) ++playerPixels;
            else if (!within(x, y, cross.position.x, cross.position.y, 32)) ++elsewhere;
        }
    }
    EXPECT_GT(playerPixels, 40) << "the player shows over the logo";
    EXPECT_EQ(elsewhere, 0);
}

}  // namespace
