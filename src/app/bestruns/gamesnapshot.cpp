// A whole game set aside and put back.
#include "app/bestruns/gamesnapshot.hpp"

#include "quillon/cursor.hpp"
#include "quillon/sortie/flow.hpp"

namespace app::bestruns {

using namespace quillon;
using system::variables;

void GameSnapshot::take(const GameState& game) {
    if (!game_) {
        game_ = std::make_unique<GameState>();
        common_ = std::make_unique<system::SlotTable<system::GameVar>>(variables.common.capacity());
        actors_ = std::make_unique<system::SlotTable<system::Actor>>(variables.actor.capacity());
    }
    *game_ = game;
    common_->copyFrom(variables.common);
    actors_->copyFrom(variables.actor);
    generator_ = defaultGenerator();
    titleSpeed_ = sortie::titleSpeed;
    endScreenArmed_ = sortie::endScreenArmed;
    cursorX_ = Cursor::x;
    cursorY_ = Cursor::y;
}

void GameSnapshot::restore(GameState& game) const {
    game = *game_;
    variables.common.copyFrom(*common_);
    variables.actor.copyFrom(*actors_);
    defaultGenerator() = generator_;
    sortie::titleSpeed = titleSpeed_;
    sortie::endScreenArmed = endScreenArmed_;
    // The pointer's window pixel follows, so that a mouse left alone aims where it aimed before.
    Cursor::place(cursorX_, cursorY_);
}

}  // namespace app::bestruns
