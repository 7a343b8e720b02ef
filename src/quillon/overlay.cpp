// The debug overlay drawn: frame rates, the variables' list and the actors' list.
#include "quillon/overlay.hpp"

#include <GL/gl.h>
#include <SDL/SDL_keysym.h>

#include <cstdio>
#include <string>

#include "quillon/fonts.hpp"
#include "quillon/system/variables.hpp"
#include "util/fps.hpp"
#include "util/keyboard.hpp"
#include "util/screenspace.hpp"
#include "util/text.hpp"
#include "util/utf.hpp"

namespace quillon {

// Draws debugging text over the finished scene: a frame rate line each time, the variables while
// F1 is held, and an actor list that stays up until Escape. Keys are read as held rather than
// newly pressed, so scrolling goes on with each drawn frame. All lines are built in the data
// font's one buffer, so each must be drawn before the next is begun. The two variables here keep
// the actor list's state between frames.
bool actorListShown = false;
int actorListScroll = 0;

namespace {

// At 12 pixels a line, 480 pixels give 40 rows; the title and 38 actors take 39 of them.
constexpr int maxActorLines = 38;
constexpr double lineHeight = 12;  // pixels per line of the 12-pixel font

bool held(int key) { return util::Keyboard::keys[key].pressed; }

void appendAscii(std::u16string& out, const char* text) {
    // Going through unsigned char keeps a byte above 127 from being sign-extended where char is
    // signed: 0xE9 becomes U+00E9, not U+FFE9.
    for (; *text != '\0'; ++text) out += static_cast<char16_t>(static_cast<unsigned char>(*text));
}

// "%6s" of a decimal index: right-aligned in six characters.
void appendIndex(std::u16string& out, int index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%6d", index);
    appendAscii(out, digits);
}

// The reference is to the shared buffer itself, so a second call wipes a line that has not been
// drawn yet.
std::u16string& emptiedBuffer() {
    std::u16string& buffer = dataFont->buffer;
    buffer.clear();
    return buffer;
}

void drawBuffer() { dataFont->draw(dataFont->buffer); }

// Changes the current matrix and leaves it changed, so callers wrap it in a push and a pop.
void panel() {
    util::ScreenSpace::shade(0.7);
    glTranslated(0, 480, 0);
    glScaled(lineHeight, lineHeight, 9);
}

const char* typeName(system::Actor::Type type) {
    switch (type) {
    case system::Actor::Type::picture: return "picture";
    case system::Actor::Type::text: return "text";
    case system::Actor::Type::map: return "map";
    case system::Actor::Type::maparea: return "maparea";
    }
    // Reached when the type holds a value outside the enumeration.
    return "?";
}

void variableList() {
    glPushMatrix();
    panel();
    appendAscii(emptiedBuffer(), "Variables");
    drawBuffer();
    system::variables.common.forEach([](system::GameVar& v, int index) {
        const std::int32_t* integer = v.peek<std::int32_t>();
        // Hides integers that are zero to keep the list short; a variable for which peek gives
        // null is listed whatever it holds.
        if (integer != nullptr && *integer == 0) return 0;
        std::u16string& line = emptiedBuffer();
        appendIndex(line, index);
        appendAscii(line, ": ");
        v.appendTo(line);
        drawBuffer();
        return 0;
    });
    glPopMatrix();
}

void actorList() {
    glPushMatrix();
    panel();
    std::u16string& title = emptiedBuffer();
    appendAscii(title, "Actors(pos:");
    util::appendDecimal(title, actorListScroll);
    appendAscii(title, "):");
    drawBuffer();
    // Counts living actors, not slots: at a scroll of 15 the first 15 that have not died are
    // passed over. Scrolled past the last one, the list shows its title alone.
    int skip = actorListScroll;
    int lines = 0;
    system::variables.actor.forEach([&](system::Actor& a, int index) {
        if (a.died) return 0;
        if (skip > 0) {
            --skip;
            return 0;
        }
        std::u16string& line = emptiedBuffer();
        appendIndex(line, index);
        appendAscii(line, ": [");
        appendAscii(line, typeName(a.type));
        appendAscii(line, "] ");
        line += a.value;
        drawBuffer();
        return ++lines >= maxActorLines ? 1 : 0;
    });
    glPopMatrix();
}

void frameRateLine() {
    glPushMatrix();
    glTranslated(0, lineHeight, 0);
    glScaled(lineHeight, lineHeight, lineHeight);
    char text[64];
    std::snprintf(text, sizeof text, "FPS:%6.2f:%8.2f", util::FPS::measuredFps, util::FPS::smoothedFps);
    appendAscii(emptiedBuffer(), text);
    drawBuffer();
    glPopMatrix();
}

}  // namespace

void drawOverlay() {
    const util::ScreenSpace screen;

    if (held(SDLK_F1)) variableList();
    // Tested before F2 and F3, so either of those held together with Escape shows the list again.
    if (held(SDLK_ESCAPE)) actorListShown = false;
    if (held(SDLK_F2)) {
        actorListScroll -= 15;
        // Stops at the top of the list; F3 has no such limit at the other end.
        if (actorListScroll < 0) actorListScroll = 0;
        actorListShown = true;
    }
    if (held(SDLK_F3)) {
        actorListScroll += 15;
        actorListShown = true;
    }
    if (actorListShown) actorList();
    frameRateLine();
}

}  // namespace quillon
