// The game's flags of a recording, from the state a reset left.
#include "quillon/sortie/recordflags.hpp"

#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

std::uint16_t recordFlagsOf(const GameState& game) {
    return static_cast<std::uint16_t>((game.cleared ? recordFlag::clearOnRecord : 0) |
                                      (game.arrivalGrace ? recordFlag::arrivalGrace : 0));
}

}  // namespace quillon::sortie
