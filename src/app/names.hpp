// The engine's and the game's namespaces as the program spells them.
#pragma once

namespace quillon::input {}
namespace quillon::replay {}
namespace quillon::shell {}
namespace quillon::sortie {
struct GameState;
}

namespace app {

namespace input = quillon::input;
namespace replay = quillon::replay;
namespace shell = quillon::shell;
namespace sortie = quillon::sortie;
using sortie::GameState;

}  // namespace app
