// The moved keys, written over the title screen.
#include "app/titlekeys.hpp"

#include "quillon/input/keybindings.hpp"
#include "quillon/language.hpp"
#include "quillon/shell/screentext.hpp"
#include "quillon/sortie/controls.hpp"

namespace app {

using namespace quillon;
using input::KeyBindings;

namespace {

// TRANSLATORS: the title screen's line once a key was moved on the options screen, before the moved
// actions and their keys ("Your keys: Walk up i  Shoot space").
const Translated movedKeysLabel(N_("\\>\\c[ffff00]キー：\\c[ffffff]"));
const Translated actionsApart(N_("　"));

// On the room's floor between its ring and the stairs, above the instructions.
constexpr double lineY = 138;
constexpr double lineSize = 15;

}  // namespace

void drawMovedKeys() {
    shell::TextLine line;
    bool any = false;
    for (int i = 0; i < KeyBindings::count(); ++i) {
        if (!KeyBindings::moved(i)) continue;
        line.add(any ? actionsApart.view() : movedKeysLabel.view());
        line.add(*sortie::controls::keyActionLabels[i]).addAscii(" ");
        line.addAscii(KeyBindings::keyName(KeyBindings::key(i)));
        any = true;
    }
    if (!any) return;
    const shell::ScreenTextSpace space;
    shell::screenLine(line.view(), 32, lineY, lineSize);
}

}  // namespace app
