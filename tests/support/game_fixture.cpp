// A fresh game for each test: dummy audio, the one game state reset, scripted input, and a scratch
// working directory beside the resources so that "save.txt" never leaks between tests.
#include "support/game_fixture.hpp"

#include <cmath>
#include <stdexcept>

#include "quillon/sortie/flow.hpp"
#include "support/scenarios.hpp"

namespace testsupport {

using namespace quillon::sortie;

void GameTest::SetUp() {
    scratch_ = std::make_unique<ScratchFolder>("game-test", ScratchFolder::Layout::programTree);
    scratch_->enterRun();
    titleSpeed = 0;
    endScreenArmed = true;
    resetGame(game);
}

void GameTest::TearDown() { scratch_.reset(); }

void GameTest::walkTo(Vec2 target, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        const Unit& player = game.units[0];
        const double dx = target.x - player.pos.x;
        const double dy = target.y - player.pos.y;
        if (std::abs(dx) <= 4 && std::abs(dy) <= 4 && std::hypot(player.vel.x, player.vel.y) < 0.01) return;
        steerTowards(player, target, 6, input);
        input.run(game);
    }
    throw std::runtime_error("walkTo: target not reached");
}

void GameTest::takeStairs() {
    game.units[0].pos = game.stairs;
    game.units[0].vel = {0, 0};
    clickStairs(game, input);
}

}  // namespace testsupport
