// The scene's actors that the open screens hide.
#include "app/underscreens.hpp"

#include "app/screens.hpp"
#include "quillon/sortie/state.hpp"
#include "quillon/system/variables.hpp"

namespace app {

using quillon::system::variables;
namespace slot = quillon::sortie::slot;

namespace {

// Where the logo rests once it has landed (its centre, in world units).
constexpr double logoLanded = 128;

bool is(const quillon::system::Actor& actor, const int number) { return &actor == &variables.actor[number]; }

}  // namespace

bool hiddenUnderScreens(const quillon::system::Actor& actor) {
    // Asked for every actor drawn: the rest of the scene shows whatever is open, without asking.
    const bool pointer = is(actor, slot::crosshair) || is(actor, slot::aimBeam);
    const bool label = is(actor, slot::floorLabel);
    const bool logo = is(actor, slot::title);
    if (!pointer && !label && !logo && !is(actor, slot::instructions)) return false;
    const Screen top = topScreen();
    const bool menu = top == Screen::options || top == Screen::bestRuns || top == Screen::pauseScreen;
    // The aim's beam points at the crosshair, and goes with it.
    if (pointer) return menu || isOpen(Screen::endScreen);
    // The headings of the options screen and the table stand where the floor's label is.
    if (label) return top == Screen::options || top == Screen::bestRuns;
    // Over the title, the screens' own headings stand where the logo and the instructions are.
    const bool overTitle = isOpen(Screen::title) && !isOpen(Screen::watching);
    if (!overTitle || !menu) return false;
    if (logo) return top != Screen::pauseScreen || actor.position.y != logoLanded;
    return top != Screen::pauseScreen;  // the instructions
}

}  // namespace app
