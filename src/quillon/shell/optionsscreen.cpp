// The options screen drawn: veil, entries with their values, the chosen one marked.
#include "quillon/shell/optionsscreen.hpp"

#include <GL/gl.h>

#include <string_view>

#include "quillon/input/gamepad.hpp"
#include "quillon/input/keybindings.hpp"
#include "quillon/shell/options.hpp"
#include "quillon/textdraw.hpp"
#include "util/screenspace.hpp"

namespace quillon::shell {

const Translated* optionsHint = nullptr;

namespace {

using input::Gamepad;
using input::KeyBindings;

const Translated title(N_("\\>オプション"));
// TRANSLATORS: before what the pad presses now, on the options screen.
const Translated padNow(N_("\\>パッド入力： "));
const Translated keysLine(N_("\\>↑↓：えらぶ　←→：かえる　Enter：決定　Esc：もどる"));

// Frames of typing budget: far more than the texts need, so they show whole at once.
constexpr int wholeText = 1 << 20;
constexpr double rowSize = 17;
constexpr double labelX = 56;
constexpr double valueX = 400;

// One line of text put together in place, so that a frame of the screen allocates nothing.
class Line {
public:
    Line& add(std::u16string_view text) {
        for (const char16_t c : text) put(c);
        return *this;
    }
    Line& addAscii(const char* text) {
        for (; *text != '\0'; ++text) put(static_cast<char16_t>(static_cast<unsigned char>(*text)));
        return *this;
    }
    Line& addNumber(int n) {
        if (n < 0) {
            put(u'-');
            n = -n;
        }
        char16_t digits[12];
        int count = 0;
        do {
            digits[count++] = static_cast<char16_t>(u'0' + n % 10);
            n /= 10;
        } while (n > 0);
        while (count > 0) put(digits[--count]);
        return *this;
    }
    std::u16string_view view() const { return {text_, static_cast<std::size_t>(length_)}; }

private:
    void put(char16_t c) {
        if (length_ < capacity) text_[length_++] = c;
    }
    static constexpr int capacity = 160;
    char16_t text_[capacity] = {};
    int length_ = 0;
};

// A line of text with its baseline at (x, y) in screen space, size pixels per line unit.
void lineAt(std::u16string_view text, double x, double y, double size) {
    glPushMatrix();
    glTranslated(x, y, 0);
    glScaled(size, size, 1);
    drawText(text, wholeText, true);
    glPopMatrix();
    glColor4d(1, 1, 1, 1);  // a colour the text's mark-up chose is not the next line's
}

void addBinding(Line& line, const Gamepad::Binding& binding) {
    line.addAscii(binding.kind == Gamepad::Binding::Kind::button ? "button " : "axis ").addNumber(binding.index);
}

Line valueOf(const OptionEntry& entry) {
    Line line;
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
    case OptionEntry::Kind::key: line.addAscii(KeyBindings::keyName(KeyBindings::key(entry.index))); break;
    case OptionEntry::Kind::padAction: {
        bool first = true;
        for (const Gamepad::Binding& binding : Gamepad::mapping[entry.index]) {
            if (binding.kind == Gamepad::Binding::Kind::none) continue;
            if (!first) line.addAscii(", ");
            addBinding(line, binding);
            first = false;
        }
        break;
    }
    case OptionEntry::Kind::command: break;
    }
    return line;
}

// The buttons held and the axes out of their rest, as the pad's events left them.
Line padPressedNow() {
    Line line;
    line.add(padNow);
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

void drawOptionsScreen() {
    const util::ScreenSpace screen;
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_2D);
    util::ScreenSpace::shade(0.8);
    lineAt(title, labelX - 20, 420, 36);
    for (int row = 0; row < Options::rowsShown; ++row) {
        const int index = Options::firstShown() + row;
        if (index >= Options::entryCount()) break;
        const OptionEntry& entry = Options::entry(index);
        const double y = baselineOfRow(row);
        const bool chosen = index == Options::chosen();
        if (chosen) lineAt(u"\\>\\c[ffff00]▶", labelX - 24, y, rowSize);
        lineAt(*entry.label, labelX, y, rowSize);
        const bool awaited = chosen && Options::waiting() != Options::Waiting::none;
        lineAt(awaited ? std::u16string_view(u"\\>\\c[ffff00]…") : valueOf(entry).view(), valueX, y, rowSize);
    }
    if (Options::message() != nullptr) lineAt(*Options::message(), labelX - 20, 52, rowSize);
    lineAt(padPressedNow().view(), labelX - 20, 30, 15);
    lineAt(keysLine, labelX - 20, 10, 15);
    if (texturing) glEnable(GL_TEXTURE_2D);
}

void drawOptionsHint() {
    if (optionsHint == nullptr) return;
    const util::ScreenSpace screen;
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_2D);
    // Below the title's instructions, right of the frame-rate line, which has the corner.
    lineAt(*optionsHint, 132, 4, 14);
    if (texturing) glEnable(GL_TEXTURE_2D);
}

}  // namespace quillon::shell
