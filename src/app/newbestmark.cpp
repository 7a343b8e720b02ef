// The new-best line: its words from the catalogue, put together once when the end screen comes.
#include "app/newbestmark.hpp"

#include <string>
#include <string_view>

#include "app/bestrunwords.hpp"
#include "quillon/benris.hpp"
#include "quillon/sortie/state.hpp"
#include "quillon/system/variables.hpp"

namespace app {

using namespace quillon;

namespace {

void replaceAll(std::u16string& text, const std::u16string_view name, const std::u16string_view value) {
    for (std::size_t at = text.find(name); at != std::u16string::npos; at = text.find(name, at + value.size())) {
        text.replace(at, name.size(), value);
    }
}

}  // namespace

void showNewBest(const Mode mode, const int place) {
    std::u16string text(newBestLine.view());
    replaceAll(text, u"{mode}", modeTitle(mode));
    replaceAll(text, u"{place}", placeWord(place));
    system::Actor& mark = createText(sortie::slot::newBestMark, u"\\>" + text);
    mark.scale.x = 24;
    mark.scale.y = 24;
    mark.centerpoint = BasePoint::top;
    mark.position.x = 320;
    mark.position.y = 292;  // under the end picture, a line clear of the floor line below
}

void hideNewBest() { system::variables.actor[sortie::slot::newBestMark].died = true; }

}  // namespace app
