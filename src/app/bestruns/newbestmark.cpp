// The new-best line: its words from the catalogue, put together once when the end screen comes.
#include "app/bestruns/newbestmark.hpp"

#include <string>
#include <string_view>

#include "app/bestruns/bestrunwords.hpp"
#include "quillon/hudmark.hpp"
#include "quillon/sortie/state.hpp"

namespace app::bestruns {

using namespace quillon;

namespace {

// Under the end picture, a line clear of the floor line below.
constexpr HudMark newBestMark{sortie::slot::newBestMark, 320, 292, 24, BasePoint::top};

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
    showHudMark(newBestMark, u"\\>" + text);
}

void hideNewBest() { hideHudMark(newBestMark); }

}  // namespace app::bestruns
