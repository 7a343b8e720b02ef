// Who takes Esc this frame: the rule, and the decision the pause and playback ask.
#include "app/escape.hpp"

#include "app/bestrunscreen.hpp"
#include "app/replaysession.hpp"
#include "quillon/overlay.hpp"
#include "quillon/shell/frame.hpp"
#include "quillon/shell/pause.hpp"
#include "quillon/sortie/flow.hpp"

namespace app {

using namespace quillon;

namespace {

EscapeTaker decided = EscapeTaker::pause;

}  // namespace

EscapeTaker escapeTaker(const EscapeSituation& situation) {
    if (situation.paused) return EscapeTaker::pauseScreen;
    if (situation.watching) return EscapeTaker::watching;
    if (situation.actorListShown) return EscapeTaker::actorList;
    if (situation.endScreen) return EscapeTaker::endScreen;
    return EscapeTaker::pause;
}

void routeEscape() {
    const bool endScreen = sortie::gameOver(sortie::gameState());
    // The table screen holds every frame it is open, so nothing else can want the key then.
    const bool tableOpen = bestRunScreenOpen() && !shell::Pause::paused();
    decided = tableOpen ? EscapeTaker::bestRuns
                        : escapeTaker({actorListShown, shell::Pause::paused(), playingRecording(), endScreen});
}

EscapeTaker escapeTakerThisFrame() { return decided; }

void connectEscapeRouting() {
    shell::routeKeys = routeEscape;
    shell::Pause::takesBack = [] { return decided == EscapeTaker::pause || decided == EscapeTaker::pauseScreen; };
}

}  // namespace app
