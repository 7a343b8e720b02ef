// The one game state of the program and the initial image that every reset copies over it.
#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

namespace {

// Built once; copying it assigns member by member into the target, so no second large record
// ever sits on the stack.
const GameState& initialImage() {
    static const GameState image{};
    return image;
}

}  // namespace

GameState& gameState() {
    static GameState game{};
    return game;
}

void clearState(GameState& game) { game = initialImage(); }

}  // namespace quillon::sortie
