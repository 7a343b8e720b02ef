// A fresh game for each test: dummy audio, the one game state reset, scripted input, and a scratch
// working directory beside the resources so that "save.txt" never leaks between tests.
#include "support/game_fixture.hpp"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "quillon/sortie/flow.hpp"
#include "support/scenarios.hpp"

namespace testsupport {

using namespace quillon::sortie;

void GameTest::SetUp() {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) == nullptr) throw std::runtime_error("getcwd");
    startDirectory_ = cwd;
    // A sibling of the working directory, so "../res/" still finds the resources.
    char scratch[] = "../game-test-XXXXXX";
    if (mkdtemp(scratch) == nullptr) throw std::runtime_error("mkdtemp");
    scratchDirectory_ = startDirectory_ + "/" + scratch;
    if (chdir(scratchDirectory_.c_str()) != 0) throw std::runtime_error("chdir");
    titleSpeed = 0;
    endScreenArmed = true;
    resetGame(game);
}

void GameTest::TearDown() {
    std::remove((scratchDirectory_ + "/save.txt").c_str());
    if (chdir(startDirectory_.c_str()) != 0) throw std::runtime_error("chdir back");
    rmdir(scratchDirectory_.c_str());
}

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
