// The REPLAY mark: a HUD text in the game's reserved slot.
#include "app/replaymark.hpp"

#include "quillon/benris.hpp"
#include "quillon/sortie/state.hpp"
#include "quillon/system/variables.hpp"

namespace app {

void showReplayMark(const bool shown) {
    using namespace quillon;
    if (!shown) {
        system::variables.actor[sortie::slot::replayMark].died = true;
        return;
    }
    system::Actor& mark = createText(sortie::slot::replayMark, u"REPLAY");
    mark.scale.x = 24;
    mark.scale.y = 24;
    mark.position.x = 540;
    mark.position.y = 32;
}

}  // namespace app
