// The keep-the-player-in-view assist, in the frame loop's draw steps.
#include "app/playerinview.hpp"

#include <GL/gl.h>

#include "app/underscreens.hpp"
#include "quillon/sortie/assists.hpp"
#include "quillon/sortie/state.hpp"
#include "quillon/system/actordraw.hpp"
#include "quillon/system/variables.hpp"

namespace app {

using quillon::sortie::assists;
using quillon::system::Actor;
using quillon::system::variables;
namespace slot = quillon::sortie::slot;

namespace {

bool lifted(const Actor& actor) {
    return assists.playerInView && (&actor == &variables.actor[slot::unitSprite] || &actor == &variables.actor[slot::crosshair]);
}

}  // namespace

void drawActorInPlace(Actor& actor) {
    if (!lifted(actor) && !hiddenUnderScreens(actor)) quillon::system::drawActorInWalk(actor);
}

void drawPlayerInView() {
    if (!assists.playerInView) return;
    for (const int number : {slot::unitSprite, slot::crosshair}) {
        const Actor& actor = variables.actor[number];
        if (actor.died || hiddenUnderScreens(actor)) continue;
        // Keeps one actor's matrix changes from carrying over to the next.
        glPushMatrix();
        quillon::system::drawActorInWalk(actor);
        glPopMatrix();
    }
    quillon::system::endActorWalk();
}

}  // namespace app
