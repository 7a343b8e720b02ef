// The game on the frame loop's hooks for one test, and off them after it.
#include "support/connected_game.hpp"

#include "app/connect.hpp"
#include "app/replays/playback.hpp"
#include "quillon/loophooks.hpp"
#include "quillon/shell/frame.hpp"
#include "quillon/shell/pause.hpp"

namespace testsupport {

void ConnectedGameTest::SetUp() {
    GameTest::SetUp();
    app::connectGame();
}

void ConnectedGameTest::TearDown() {
    // A recording still being watched would go on playing into the suite's next test.
    if (app::replays::playingRecording()) app::replays::stopWatching(game);
    if (quillon::shell::Pause::paused()) quillon::shell::Pause::resume();
    quillon::loopHooks = {};
    quillon::shell::Pause::takesBack = nullptr;
    quillon::shell::routeKeys = nullptr;
    quillon::shell::Pause::abandonGame = nullptr;
    quillon::shell::Pause::gameToAbandon = nullptr;
    GameTest::TearDown();
}

}  // namespace testsupport
