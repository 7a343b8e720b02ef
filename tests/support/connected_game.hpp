// A game test with the game connected to the frame loop as the program connects it, and every hook
// that connecting set given back when the test ends.
#pragma once

#include "support/game_fixture.hpp"

namespace testsupport {

class ConnectedGameTest : public GameTest {
protected:
    void SetUp() override;     // GameTest's, then app::connectGame
    // A recording still watched stopped, the pause resumed and the hooks cleared, then GameTest's.
    void TearDown() override;
};

}  // namespace testsupport
