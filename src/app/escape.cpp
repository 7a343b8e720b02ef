// Who takes Esc this frame: the rule, and the decision the pause and playback ask.
#include "app/escape.hpp"

#include "app/replays/playback.hpp"
#include "quillon/overlay.hpp"
#include "quillon/shell/frame.hpp"
#include "quillon/shell/pause.hpp"
#include "quillon/sortie/controls.hpp"

namespace app {

using namespace quillon;

namespace {

// Settles once a frame who gets Esc. routeEscape stores the rule's answer in this variable, and
// the pause's takesBack and escapeTakerThisFrame only read it, so the answer holds until the next
// routing even if a screen closes in between.
EscapeTaker decided = EscapeTaker::pause;

}  // namespace

EscapeTaker escapeTaker(const Screen top, const bool actorListShown) {
    switch (top) {
    case Screen::options: return EscapeTaker::options;
    case Screen::pauseScreen: return EscapeTaker::pauseScreen;
    case Screen::bestRuns: return EscapeTaker::bestRuns;
    case Screen::watching: return EscapeTaker::watching;
    default: break;
    }
    // Only the title, play and the end screen get this far; the four screens above have returned
    // whether or not the list is open.
    if (actorListShown) return EscapeTaker::actorList;
    return top == Screen::endScreen ? EscapeTaker::endScreen : EscapeTaker::pause;
}

void routeEscape() {
    decided = escapeTaker(topScreen(), actorListShown);
    // Runs each frame, passing false as well as true, and after decided is set, since the
    // condition reads it.
    replays::stopAtNextStep(decided == EscapeTaker::watching && sortie::controls::pressedNow(sortie::controls::back));
}

EscapeTaker escapeTakerThisFrame() { return decided; }

void connectEscapeRouting() {
    shell::routeKeys = routeEscape;
    shell::Pause::takesBack = [] { return decided == EscapeTaker::pause || decided == EscapeTaker::pauseScreen; };
}

}  // namespace app
