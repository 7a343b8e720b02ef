// The options screen's picture: its rows, the values in the player's language, the lines under them.
#include "quillon/shell/optionsscreen.hpp"

#include <SDL/SDL_mouse.h>

#include <string_view>

#include "quillon/input/gamepad.hpp"
#include "quillon/input/keybindings.hpp"
#include "quillon/shell/options.hpp"
#include "quillon/shell/screentext.hpp"

namespace quillon::shell {

const Translated* optionsHint = nullptr;

namespace {

using input::Gamepad;
using input::KeyBindings;

const Translated title(N_("\\>オプション"));
// TRANSLATORS: before what the pad presses now, on the options screen.
const Translated padNow(N_("\\>パッド入力： "));
// TRANSLATORS: after "Pad now:" when no pad is connected.
const Translated noPad(N_("パッドなし"));
const Translated keysLine(N_("\\>↑↓：えらぶ　←→：かえる　Enter：決定　Esc：もどる"));
// TRANSLATORS: the options screen's last line, under its keys.
const Translated mouseLine(
    N_("\\>マウス：指してえらぶ　＜＞クリック・ホイール：かえる　右クリック：へらす"));
// TRANSLATORS: the values of the keys' and pad's rows on the options screen: an action without a
// key or pad binding, the mouse buttons, and the pad's buttons and axes ("button 5, axis 5").
const Translated unbound(N_("割り当てなし"));
const Translated mouseLeft(N_("左クリック"));
const Translated mouseMiddle(N_("中クリック"));
const Translated mouseRight(N_("右クリック"));
const Translated buttonWord(N_("ボタン"));
const Translated axisWord(N_("軸"));
const Translated bindingsApart(N_("、"));
const Translated keyOrMouse(N_("・"));

constexpr double rowSize = 17;
constexpr double labelX = 56;
constexpr double valueX = 400;

void addBinding(TextLine& line, const Gamepad::Binding& binding) {
    line.add(binding.kind == Gamepad::Binding::Kind::button ? buttonWord : axisWord).addNumber(binding.index);
}

std::u16string_view mouseWord(const int button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return mouseLeft;
    case SDL_BUTTON_MIDDLE: return mouseMiddle;
    case SDL_BUTTON_RIGHT: return mouseRight;
    default: return unbound;
    }
}

// A keyboard action: its key, and the mouse button an action of the mouse keeps beside it.
void addKey(TextLine& line, const int index) {
    const int key = KeyBindings::key(index);
    const input::InputSource& source = KeyBindings::action(index).source;
    const bool mouse = source.kind == input::InputSource::Kind::button;
    if (key != 0) line.addAscii(KeyBindings::keyName(key));
    if (key != 0 && mouse) line.add(keyOrMouse);
    if (mouse) line.add(mouseWord(source.code));
    if (key == 0 && !mouse) line.add(unbound);
}

void addPadAction(TextLine& line, const int index) {
    bool first = true;
    for (const Gamepad::Binding& binding : Gamepad::mapping[index]) {
        if (binding.kind == Gamepad::Binding::Kind::none) continue;
        if (!first) line.add(bindingsApart);
        addBinding(line, binding);
        first = false;
    }
    if (first) line.add(unbound);
}

// A value's row: "< 10 >".
TextLine valueOf(const OptionEntry& entry) {
    TextLine line;
    line.addAscii("\\>");
    switch (entry.kind) {
    case OptionEntry::Kind::value: {
        const int value = entry.get();
        line.addAscii("< ");
        if (entry.valueText != nullptr) {
            line.add(entry.valueText(value));
        } else {
            line.addNumber(value);
        }
        line.addAscii(" >");
        break;
    }
    case OptionEntry::Kind::key: addKey(line, entry.index); break;
    case OptionEntry::Kind::padAction: addPadAction(line, entry.index); break;
    case OptionEntry::Kind::command: break;
    }
    return line;
}

// The buttons held and the axes out of their rest, as the pad's events left them.
TextLine padPressedNow() {
    TextLine line;
    line.add(padNow);
    if (!Gamepad::connected()) {
        line.add(noPad);
        return line;
    }
    constexpr int moved = Gamepad::heldTravel;
    for (int b = 0; b < Gamepad::buttonCount; ++b) {
        if (Gamepad::buttonDown(b)) addBinding(line.addAscii(" "), {Gamepad::Binding::Kind::button, b});
    }
    for (int a = 0; a < Gamepad::axisCount; ++a) {
        const int value = Gamepad::axisValue(a);
        if (value >= moved || value <= -moved) {
            addBinding(line.addAscii(" "), {Gamepad::Binding::Kind::axis, a});
            line.addAscii(value > 0 ? "+" : "-");
        }
    }
    return line;
}

double baselineOfRow(int row) { return 480 - Options::firstRowTop - (row + 1) * Options::rowHeight + 5; }

}  // namespace

int valueArrowAt(const OptionEntry& entry, const int x) {
    if (entry.kind != OptionEntry::Kind::value) return 0;
    if (x < valueX + lineWidth(u"\\>< ", rowSize)) return -1;
    const TextLine line = valueOf(entry);
    const std::u16string_view shown = line.view();
    const double end = valueX + lineWidth(shown, rowSize);
    const double arrow = lineWidth(u" >", rowSize);
    return x >= end - arrow && x < end + rowSize ? 1 : 0;
}

void drawOptionsScreen() {
    const ScreenTextSpace space;
    util::ScreenSpace::shade(0.8);
    screenLine(title, labelX - 20, 420, 36);
    for (int row = 0; row < Options::rowsShown; ++row) {
        const int index = Options::firstShown() + row;
        if (index >= Options::entryCount()) break;
        const OptionEntry& entry = Options::entry(index);
        const double y = baselineOfRow(row);
        const bool chosen = index == Options::chosen();
        if (chosen) screenLine(u"\\>\\c[ffff00]▶", labelX - 24, y, rowSize, labelX);
        screenLine(*entry.label, labelX, y, rowSize, valueX - rowSize / 2);
        const bool awaited = chosen && Options::waiting() != Options::Waiting::none;
        screenLine(awaited ? std::u16string_view(u"\\>\\c[ffff00]…") : valueOf(entry).view(), valueX, y, rowSize);
    }
    // Clear of the frame-rate line in the bottom left corner.
    if (Options::message() != nullptr) screenLine(*Options::message(), labelX - 20, 78, rowSize);
    screenLine(padPressedNow().view(), labelX - 20, 58, 15);
    screenLine(keysLine, labelX - 20, 38, 15);
    screenLine(mouseLine, labelX - 20, 18, 15);
}

void drawOptionsHint() {
    if (optionsHint == nullptr) return;
    const ScreenTextSpace space;
    // Below the title's instructions, right of the frame-rate line, which has the corner.
    screenLine(*optionsHint, 132, 4, 14);
}

}  // namespace quillon::shell
