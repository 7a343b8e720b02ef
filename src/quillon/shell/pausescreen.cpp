// The pause screen's picture: the veil, PAUSE and the line of its keys.
#include "quillon/shell/pausescreen.hpp"

#include <string_view>

#include "quillon/language.hpp"
#include "quillon/shell/pause.hpp"
#include "quillon/shell/screentext.hpp"

namespace quillon::shell {

// Dims the scene, then draws the heading and one line naming the keys, picked by whether a game
// could be abandoned.
const Translated* pauseScreenKeys = nullptr;
const Translated* pauseScreenKeysWithoutTitle = nullptr;

namespace {

constexpr std::u16string_view pauseHeading = u"\\>PAUSE";

}  // namespace

void drawPauseScreen() {
    const ScreenTextSpace space;
    util::ScreenSpace::shade(0.6);
    centredLine(pauseHeading, 250, 64);
    const bool abandoning = Pause::gameToAbandon == nullptr || Pause::gameToAbandon();
    // The shorter line needs both a no from gameToAbandon and a text of its own; a program that
    // gives only pauseScreenKeys gets that one every time.
    const Translated* const keys = abandoning || pauseScreenKeysWithoutTitle == nullptr ? pauseScreenKeys
                                                                                       : pauseScreenKeysWithoutTitle;
    if (keys != nullptr) centredLine(*keys, 190, 20);
}

}  // namespace quillon::shell
