// Marked-up text walked once: measured, or drawn glyph by glyph in its colours.
#include "quillon/textdraw.hpp"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "quillon/resource.hpp"
#include "quillon/system/variables.hpp"
#include "util/decimal.hpp"
#include "util/exception.hpp"
#include "util/hex.hpp"
#include "util/text.hpp"
#include "util/textpen.hpp"
#include "util/utf.hpp"

namespace quillon {
namespace {

// Turns a string with backslash marks into pen moves and glyphs, or into a size alone when there
// is no pen. drawText starts a walk, which splits the text into ordinary characters and marks;
// whatever takes up room adds to the current line's width, and line ends fold that into the
// widest. Typing is timed by a budget in seconds made from the frame number, which drawn glyphs
// use up. A variable's text is walked by a nested walk on the same pen. The font pointer, the
// nesting buffers and the depth are shared by all walks, so two must not run at the same time.
constexpr double framesPerSecond = 60.0;
constexpr int defaultSpeed = 60;
// A variable's text may itself hold \v; this bounds the nesting (a variable naming itself).
constexpr int maxVariableDepth = 4;

// Looked up by the first walk and kept from then on, so the font object must stay in place.
util::SDLTTFText* defaultFont = nullptr;

// One reused buffer per nesting level, so a nested \v never overwrites the text being walked.
std::array<std::u16string, maxVariableDepth> variableText;
// The number of variables being inserted right now, and so the index of the next free buffer. It
// must be lowered on every way out, exceptions included.
int variableDepth = 0;

// The argument of \s, \o or \v as plain ASCII; anything beyond ASCII can't be part of a number.
std::string_view asciiArgument(std::u16string_view argument, char (&ascii)[64]) {
    // The returned view points into the caller's array, which must outlive it. An argument of 64
    // units or more doesn't fit and yields an empty view.
    if (argument.size() >= sizeof ascii) return {};
    for (std::size_t i = 0; i < argument.size(); ++i) {
        const char16_t c = argument[i];
        ascii[i] = c < 0x80 ? static_cast<char>(c) : '?';
    }
    return {ascii, argument.size()};
}

[[noreturn]] void notANumber(std::u16string_view argument) {
    UTIL_THROW(util::Exception, "mark-up argument is not a number: [" + util::toUtf8(argument) + "]");
}

// Decimal integer argument of \s and \v: the whole argument, within int32.
std::int32_t parseInteger(std::u16string_view argument) {
    char ascii[64];
    if (const auto value = util::parseDecimalInt32(asciiArgument(argument, ascii))) return *value;
    notANumber(argument);
}

// Decimal argument of \o: fractional or negative, but finite and in plain decimal form.
double parseOffset(std::u16string_view argument) {
    char ascii[64];
    if (const auto value = util::parseFiniteDecimal(asciiArgument(argument, ascii))) return *value;
    notANumber(argument);
}

// Channels of \c: one digit each (value / 15) or two digits each (value / 255).
void applyColour(std::u16string_view hex, double colour[4]) {
    // "f80" gives 1, 8/15 and 0; "ff8000" gives 1, 128/255 and 0. Any other length leaves the
    // colour alone, and three channels leave the alpha as it was.
    int digits;
    double scale;
    switch (hex.size()) {
    case 3: case 4: digits = 1; scale = 15.0; break;
    case 6: case 8: digits = 2; scale = 255.0; break;
    default: return;
    }
    const std::size_t channels = hex.size() / digits;
    double parsed[4];
    // All channels are parsed before one is stored, so an exception from parseHex can't leave a
    // half-changed colour.
    for (std::size_t c = 0; c < channels; ++c) parsed[c] = util::parseHex(hex.substr(c * digits, digits)) / scale;
    for (std::size_t c = 0; c < channels; ++c) colour[c] = parsed[c];
}

bool takesArgument(char16_t letter) {
    switch (letter) {
    case u'f': case u'i': case u's': case u'c': case u'o': case u'v': return true;
    default: return false;
    }
}

class TextWalk {
public:
    // pen: where the glyphs go, null when only measuring.
    TextWalk(int frame, util::TextPen* pen) : draw_(pen != nullptr), pen_(pen), budget_(frame / framesPerSecond) {
        if (defaultFont == nullptr) defaultFont = &Resource::instance().font(u"main");
        font_ = defaultFont;
    }

    TextSize run(std::u16string_view text) {
        // A batched pen needs no GL state from here. Otherwise the texture switch is remembered so
        // that finishDrawing can put it back.
        if (draw_ && !pen_->batched()) {
            textureWasEnabled_ = glIsEnabled(GL_TEXTURE_2D);
            glEnable(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        }
        // One matrix stays pushed for the whole walk: the start of the current line. Line breaks
        // and carriage returns pop it to get back there and push it again.
        if (draw_) pen_->pushMatrix();
        try {
            walk(text);
        } catch (...) {
            // The pushed matrix and the GL state are undone before the exception goes on, also
            // when it comes from a nested walk.
            if (draw_) finishDrawing();
            throw;
        }
        // The last line usually has no break after it, so its width is folded in here.
        widest_ = std::max(widest_, lineWidth_);
        if (draw_) finishDrawing();
        return {widest_, lines_};
    }

private:
    void finishDrawing() {
        pen_->popMatrix();
        if (pen_->batched()) return;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        if (!textureWasEnabled_) glDisable(GL_TEXTURE_2D);
    }

    void walk(std::u16string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            const char16_t c = text[i];
            if (c != u'\\') {
                ordinary(c);
                ++i;
                continue;
            }
            if (i + 1 >= text.size()) break;  // a trailing backslash is dropped
            const char16_t letter = text[i + 1];
            if (takesArgument(letter)) {
                const std::size_t open = i + 2;
                // Without an argument the mark is shown as text: \s[] comes out as "s[]".
                if (open >= text.size() || text[open] != u'[' || (open + 1 < text.size() && text[open + 1] == u']')) {
                    ++i;  // no argument: only the backslash goes; the letter is an ordinary character
                    continue;
                }
                if (open + 1 >= text.size()) {  // "[" at the very end: an empty argument
                    ++i;
                    continue;
                }
                // For \s[30] at 0, open is 2 and close is 5, so the argument is "30" and the walk
                // goes on at 6. With no closing bracket the argument is the rest of the text.
                std::size_t close = text.find(u']', open + 1);
                const std::u16string_view argument =
                    text.substr(open + 1, (close == std::u16string_view::npos ? text.size() : close) - open - 1);
                withArgument(letter, argument);
                i = close == std::u16string_view::npos ? text.size() : close + 1;
                continue;
            }
            switch (letter) {
            // A pause: what follows appears a quarter of a second, 15 frames, later.
            case u'.': budget_ -= 0.25; break;
            // From here glyphs cost no time and appear together, provided some budget is left; \<
            // turns the charging on again.
            case u'>': typing_ = false; break;
            case u'<': typing_ = true; break;
            case u'n': lineBreak(); break;
            case u'r': carriageReturn(); break;
            // Goes straight to character, so a doubled backslash shows one backslash and isn't
            // read as the start of another mark.
            default: character(letter); break;  // the backslash alone is dropped
            }
            i += 2;
        }
    }

    void withArgument(char16_t letter, std::u16string_view argument) {
        switch (letter) {
        case u'f':
            font_ = &Resource::instance().font(argument);
            break;
        case u'i':
            inlinePicture(argument);
            break;
        case u's':
            speed_ = parseInteger(argument);
            break;
        case u'c':
            applyColour(argument, colour_);
            break;
        case u'o': {
            const double offset = parseOffset(argument);
            if (draw_) pen_->translate(offset, 0);
            // The offset counts as width too, so a negative one makes the line shorter.
            place(offset);
            break;
        }
        case u'v':
            insertVariable(parseInteger(argument));
            break;
        default:
            break;
        }
    }

    void ordinary(char16_t c) {
        switch (c) {
        case u'\n': lineBreak(); break;
        // Ignored, so a CR LF pair breaks the line once.
        case u'\r': break;
        case u'\t': {
            // Moves on to the next multiple of 4: from 2.5 by 1.5, and from exactly 4 by a full 4.
            const double w = 4.0 - std::fmod(penX_, 4.0);
            if (draw_) pen_->translate(w, 0);
            place(w);
            break;
        }
        case u' ':
        case u'\u3000': {
            // Blanks only move the pen and take nothing from the typing budget.
            const double w = font_->advanceOf(c);
            if (draw_) pen_->translate(w, 0);
            place(w);
            break;
        }
        default:
            character(c);
            break;
        }
    }

    void character(char16_t c) {
        double w;
        if (draw_ && budget_ > 0) {
            // The seconds one glyph costs. At speed 4 that is 0.25, so frame 60, a budget of 1
            // second, shows four glyphs and hides the fifth.
            const double step = 1.0 / speed_;
            // The newest glyph fades in over the last 0.05 seconds: with 0.025 left it has half
            // its alpha.
            if (typing_ && budget_ < 0.05) {
                pen_->colour(colour_[0], colour_[1], colour_[2], colour_[3] * budget_ / 0.05);
            } else {
                pen_->colour(colour_[0], colour_[1], colour_[2], colour_[3]);
            }
            w = font_->drawChar(c, *pen_);
            // The budget ends with this glyph, so no later one would set the colour; this keeps
            // the pen from staying at the faded alpha.
            if (step > budget_) pen_->colour(colour_[0], colour_[1], colour_[2], colour_[3]);
            penX_ += w;
            if (typing_) budget_ -= step;
        } else {
            // Glyphs not yet typed still count towards width and lines, so the returned size
            // covers the hidden text too.
            w = font_->advanceOf(c);
        }
        countLine();
        lineWidth_ += w;
    }

    void inlinePicture(std::u16string_view name) {
        const util::Texture texture = Resource::instance().texture(name);
        const double w = texture.bottom / texture.right;
        // Pictures ignore the typing budget: they are drawn as soon as there is a pen, and cost no
        // time.
        if (draw_) {
            pen_->quad(texture.id, util::QuadCorners{{0, 0, w, w},
                                                     {1, 0, 0, 1},
                                                     {texture.left, texture.left, texture.right, texture.right},
                                                     {texture.top, texture.bottom, texture.bottom, texture.top}});
            pen_->translate(w, 0);
        }
        place(w);
    }

    void insertVariable(std::int32_t index) {
        if (variableDepth >= maxVariableDepth) {
            UTIL_THROW(util::Exception, "\\v nested deeper than " + std::to_string(maxVariableDepth) +
                                            " levels at variable " + std::to_string(index));
        }
        std::u16string& buffer = variableText[variableDepth];
        buffer.clear();
        // An index outside the table raises here, before the depth is raised, so there is nothing
        // to undo.
        system::variables.common[index].appendTo(buffer);
        ++variableDepth;
        TextSize nested;
        try {
            // The nested walk starts with its own default font, colour and speed, so marks inside
            // the variable don't reach the text around it. The budget is handed over in whole
            // frames, 0.51 seconds as 30, and what is typed inside isn't taken from this walk's
            // budget.
            nested = TextWalk(static_cast<int>(std::trunc(budget_ * framesPerSecond)), pen_).run(buffer);
        } catch (...) {
            --variableDepth;
            throw;
        }
        --variableDepth;
        // The nested walk has popped its matrix, so the pen is back at a line start and must be
        // moved past the inserted text.
        if (draw_) pen_->translate(nested.width, 0);
        place(nested.width);
    }

    void lineBreak() {
        if (draw_) {
            pen_->popMatrix();
            // Moved between pop and push, so the lower position becomes the new line start.
            pen_->translate(0, -1);
            pen_->pushMatrix();
        }
        penX_ = 0;
        // Other lines are counted when something is first placed on them: "a", two breaks, "b"
        // gives 3.
        if (lineWidth_ == 0) lines_ += 1;  // an empty line counts too
        endLine();
    }

    void carriageReturn() {
        if (draw_) {
            pen_->popMatrix();
            pen_->pushMatrix();
        }
        penX_ = 0;
        // Overprinting "ab" with "cd" thus goes from 1 to 0 and back to 1 line.
        if (lineWidth_ != 0) lines_ -= 1;  // counted again once something is placed on it
        endLine();
    }

    void endLine() {
        widest_ = std::max(widest_, lineWidth_);
        lineWidth_ = 0;
    }

    void countLine() {
        // Must run before the width is added, since a width of 0 is what marks a line as not yet
        // counted.
        if (lineWidth_ == 0) lines_ += 1;
    }

    void place(double w) {
        penX_ += w;
        countLine();
        lineWidth_ += w;
    }

    const bool draw_;
    util::TextPen* const pen_;
    bool textureWasEnabled_ = false;
    util::SDLTTFText* font_;
    int speed_ = defaultSpeed;
    // Seconds of typing left; at 0 or below, glyphs are measured but not drawn.
    double budget_;
    bool typing_ = true;
    double colour_[4] = {1, 1, 1, 1};
    double penX_ = 0;
    double lineWidth_ = 0;
    double widest_ = 0;
    double lines_ = 0;
};

}  // namespace

TextSize drawText(std::u16string_view text, int frame, bool draw) {
    // Measuring makes no pen, and frame doesn't affect the result.
    if (!draw) return TextWalk(frame, nullptr).run(text);
    util::TextPen pen;
    TextSize size;
    try {
        size = TextWalk(frame, &pen).run(text);
    } catch (...) {
        pen.finish();  // what was queued before the fault is drawn, not left for someone else's draw
        throw;
    }
    pen.finish();
    return size;
}

}  // namespace quillon
