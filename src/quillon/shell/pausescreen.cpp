// The pause screen drawn: veil, "PAUSE" and its keys.
#include "quillon/shell/pausescreen.hpp"

#include <GL/gl.h>

#include <string_view>

#include "quillon/language.hpp"
#include "quillon/textdraw.hpp"
#include "util/screenspace.hpp"

namespace quillon::shell {

const Translated* pauseScreenKeys = nullptr;

namespace {

constexpr std::u16string_view title = u"\\>PAUSE";
// Frames of typing budget: far more than the texts need, so they show whole at once.
constexpr int wholeText = 1 << 20;

// One line of text centred on x = 320 with its baseline at y, size pixels per line unit.
void centredLine(std::u16string_view text, double y, double size) {
    const double width = drawText(text, 0, false).width * size;
    glPushMatrix();
    glTranslated(320 - width / 2, y, 0);
    glScaled(size, size, 1);
    drawText(text, wholeText, true);
    glPopMatrix();
}

}  // namespace

void drawPauseScreen() {
    const util::ScreenSpace screen;
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_2D);
    util::ScreenSpace::shade(0.6);
    centredLine(title, 250, 64);
    if (pauseScreenKeys != nullptr) centredLine(*pauseScreenKeys, 190, 20);
    if (texturing) glEnable(GL_TEXTURE_2D);
}

}  // namespace quillon::shell
