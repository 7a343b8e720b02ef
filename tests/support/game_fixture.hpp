// A fresh game for each test: dummy audio, the one game state reset, scripted input, and a scratch
// working directory beside the resources so that "save.txt" never leaks between tests.
#pragma once

#include <memory>

#include "quillon/sortie/state.hpp"
#include "support/scratch_folder.hpp"
#include "support/scripted_input.hpp"
#include "support/sdl_fixture.hpp"

namespace testsupport {

class GameTest : public AudioTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Holds W, A, S, D as needed until the player stands within 4 of target, then lets it settle.
    void walkTo(quillon::sortie::Vec2 target, int maxFrames = 600);
    // Puts the player on the stairs and clicks them: the next floor (when the stairs are reachable).
    void takeStairs();

    quillon::sortie::GameState& game = quillon::sortie::gameState();
    ScriptedInput input;

private:
    std::unique_ptr<ScratchFolder> scratch_;
};

}  // namespace testsupport
