// The assists in force, all off until the program reads the player's settings.
#include "quillon/sortie/assists.hpp"

namespace quillon::sortie {

Assists assists;

}  // namespace quillon::sortie
