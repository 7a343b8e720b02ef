#include "app/escape.hpp"

#include "app/replaysession.hpp"
#include "quillon/input/inputrecord.hpp"
#include "quillon/overlay.hpp"
#include "quillon/shell/frame.hpp"
#include "quillon/shell/pause.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/flow.hpp"

namespace app {

using namespace quillon;

namespace {

EscapeTaker decided = EscapeTaker::pause;

}  // namespace

EscapeTaker escapeTaker(const EscapeSituation& situation) {
    if (situation.actorListShown) return EscapeTaker::actorList;
    if (situation.paused) return EscapeTaker::pauseScreen;
    if (situation.watching) return EscapeTaker::watching;
    if (situation.endScreen) return EscapeTaker::endScreen;
    return EscapeTaker::pause;
}

void routeEscape() {
    const bool endScreen = sortie::gameOver(sortie::gameState());
    decided = escapeTaker({actorListShown, shell::Pause::paused(), playingRecording(), endScreen});
    // The list closes while the key is held; to the rest the press is as if it had been held before.
    util::ButtonState& escape = input::stateOf(sortie::controls::back);
    if (decided == EscapeTaker::actorList && escape.pressedThisFrame()) escape.frames = 2;
}

EscapeTaker escapeTakerThisFrame() { return decided; }

void connectEscapeRouting() {
    shell::routeKeys = routeEscape;
    shell::Pause::takesBack = [] { return decided == EscapeTaker::pause || decided == EscapeTaker::pauseScreen; };
    actorListTakesEscape = [] { return decided == EscapeTaker::actorList; };
}

}  // namespace app
