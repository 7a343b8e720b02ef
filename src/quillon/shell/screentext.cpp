// Screen lines fitted into the picture: measured, shortened where they must be, drawn.
#include "quillon/shell/screentext.hpp"

#include <GL/gl.h>

#include <algorithm>

#include "quillon/textdraw.hpp"

namespace quillon::shell {

namespace {

// Frames of typing budget: far more than the texts need, so they show whole at once.
constexpr int wholeText = 1 << 20;
constexpr std::u16string_view ellipsis = u"…";

constexpr std::size_t capacity = 512;
char16_t shortened[capacity];

bool takesArgument(const char16_t letter) {
    switch (letter) {
    case u'f': case u'i': case u's': case u'c': case u'o': case u'v': return true;
    default: return false;
    }
}

// Where the character or the mark-up starting at i ends: a line is cut between them, never inside
// a mark-up, whose argument would otherwise be read as text.
std::size_t tokenEnd(const std::u16string_view text, const std::size_t i) {
    if (text[i] != u'\\' || i + 1 >= text.size()) return i + 1;
    if (takesArgument(text[i + 1]) && i + 2 < text.size() && text[i + 2] == u'[') {
        const std::size_t close = text.find(u']', i + 3);
        return close == std::u16string_view::npos ? text.size() : close + 1;
    }
    return i + 2;
}

std::u16string_view withEllipsis(const std::u16string_view text, std::size_t end) {
    while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == u'\u3000')) --end;
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), shortened);
    std::copy(ellipsis.begin(), ellipsis.end(), shortened + end);
    return {shortened, end + ellipsis.size()};
}

}  // namespace

ScreenTextSpace::ScreenTextSpace() : texturing_(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE) { glDisable(GL_TEXTURE_2D); }

ScreenTextSpace::~ScreenTextSpace() {
    if (texturing_) glEnable(GL_TEXTURE_2D);
}

double lineWidth(const std::u16string_view text, const double size) { return drawText(text, 0, false).width * size; }

std::u16string_view fitted(const std::u16string_view text, const double size, const double room) {
    if (lineWidth(text, size) <= room) return text;
    // The longest start that fits with the ellipsis; every longer one is wider.
    const std::size_t limit = std::min(text.size(), capacity - ellipsis.size());
    std::size_t best = 0;
    for (std::size_t end = tokenEnd(text, 0); end <= limit; end = tokenEnd(text, end)) {
        if (lineWidth(withEllipsis(text, end), size) > room) break;
        best = end;
        if (end == text.size()) break;
    }
    return withEllipsis(text, best);
}

void screenLine(const std::u16string_view text, const double x, const double y, const double size, const double right) {
    const std::u16string_view shown = fitted(text, size, right - x);
    glPushMatrix();
    glTranslated(x, y, 0);
    glScaled(size, size, 1);
    drawText(shown, wholeText, true);
    glPopMatrix();
    glColor4d(1, 1, 1, 1);
}

void centredLine(const std::u16string_view text, const double y, const double size) {
    const std::u16string_view shown = fitted(text, size, pictureWidth - 2 * screenMargin);
    screenLine(shown, (pictureWidth - lineWidth(shown, size)) / 2, y, size);
}

void rightAlignedLine(const std::u16string_view text, const double right, const double y, const double size) {
    const std::u16string_view shown = fitted(text, size, right - screenMargin);
    screenLine(shown, right - lineWidth(shown, size), y, size, right);
}

}  // namespace quillon::shell
