// The new-best line: its words from the catalogue, put together once when the end screen comes.
#include "app/newbestmark.hpp"

#include <string>
#include <string_view>

#include "quillon/benris.hpp"
#include "quillon/language.hpp"
#include "quillon/sortie/state.hpp"
#include "quillon/system/variables.hpp"

namespace app {

using namespace quillon;

namespace {

// TRANSLATORS: the end screen's line for a run that enters the best-runs table of its mode; {mode}
// is one of the three mode names below and {place} one of the places, in the order the language
// needs.
const Translated newBestLine(N_("新記録！{mode} {place}"));
const Translated modeNames[modeCount] = {
    Translated(N_("ノーマルモード")), Translated(N_("イージーモード")), Translated(N_("エンドレスモード"))};
const Translated placeNames[entriesPerMode] = {
    Translated(N_("1位")), Translated(N_("2位")), Translated(N_("3位")), Translated(N_("4位")),
    Translated(N_("5位")), Translated(N_("6位")), Translated(N_("7位")), Translated(N_("8位")),
    Translated(N_("9位")), Translated(N_("10位"))};

void replaceAll(std::u16string& text, const std::u16string_view name, const std::u16string_view value) {
    for (std::size_t at = text.find(name); at != std::u16string::npos; at = text.find(name, at + value.size())) {
        text.replace(at, name.size(), value);
    }
}

}  // namespace

void showNewBest(const Mode mode, const int place) {
    std::u16string text(newBestLine.view());
    replaceAll(text, u"{mode}", modeNames[static_cast<int>(mode)]);
    replaceAll(text, u"{place}", placeNames[place]);
    system::Actor& mark = createText(sortie::slot::newBestMark, u"\\>" + text);
    mark.scale.x = 24;
    mark.scale.y = 24;
    mark.centerpoint = BasePoint::top;
    mark.position.x = 320;
    mark.position.y = 292;  // under the end picture, a line clear of the floor line below
}

void hideNewBest() { system::variables.actor[sortie::slot::newBestMark].died = true; }

}  // namespace app
