// Everything the game's updates read and write, set aside while another game plays in its place and
// put back exactly: the title screen's game during attract mode.
#pragma once

#include <memory>

#include "app/names.hpp"
#include "quillon/benris.hpp"
#include "quillon/sortie/state.hpp"
#include "quillon/system/variables.hpp"

namespace app::bestruns {

class GameSnapshot {
public:
    // The state record, the common variables and actor slots, the program-wide generator, the
    // title's fall and the end screen's arming, and the cursor. The first take allocates the room
    // (about 4 MB); every take and restore copies the text variables, so neither belongs in a frame
    // of steady play.
    void take(const GameState& game);
    // The game as take found it; the game's recording and the input sources are not touched.
    void restore(GameState& game) const;
    bool taken() const { return game_ != nullptr; }

private:
    std::unique_ptr<GameState> game_;
    std::unique_ptr<quillon::system::SlotTable<quillon::system::GameVar>> common_;
    std::unique_ptr<quillon::system::SlotTable<quillon::system::Actor>> actors_;
    quillon::Generator generator_;
    double titleSpeed_ = 0;
    bool endScreenArmed_ = true;
    int cursorX_ = 0;
    int cursorY_ = 0;
};

}  // namespace app::bestruns
