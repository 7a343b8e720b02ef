// Layout, mark-up and typing effect of marked-up text, measured and drawn in a real GL window.
#include "quillon/textdraw.hpp"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "quillon/resource.hpp"
#include "quillon/system/variables.hpp"
#include "support/gl_capture.hpp"
#include "support/sdl_fixture.hpp"
#include "util/hex.hpp"
#include "util/utf.hpp"

namespace {

using quillon::drawText;
using quillon::Resource;
using testsupport::CapturedPolygon;

// Expected widths come from the same fonts that drawText uses, so the tests hold no glyph sizes of
// their own. Advances are in line units: text starts in the font "main", and \f[data] switches to
// "data".
class TextDrawTest : public testsupport::GlTest {
protected:
    static double adv(char16_t c) { return Resource::instance().font(u"main").advanceOf(c); }
    static double advData(char16_t c) { return Resource::instance().font(u"data").advanceOf(c); }
    // A plain sum of single advances, so the width checks also demand that drawText applies no
    // kerning between neighbours.
    static double adv(std::u16string_view s) {
        double w = 0;
        for (char16_t c : s) w += adv(c);
        return w;
    }

    // Draws text at (10, 400), 32 pixels per line unit, and returns its polygons left to right.
    static std::vector<CapturedPolygon> drawn(std::u16string_view text, int frame) {
        return testsupport::capturePolygons([&] {
            // The translation must come first, since GL applies the later scale to the vertices
            // before it. The other way round, the start would land at (320, 12800). A pen position
            // p ends up at x = 10 + 32 * p.
            glTranslated(10, 400, 0);
            glScaled(32, 32, 1);
            drawText(text, frame, true);
        });
    }
};

struct MeasureCase {
    std::u16string text;
    std::function<double()> width;
    double lines;
};

TEST_F(TextDrawTest, MeasuresLinesAndWidths) {
    quillon::system::variables.common[0] = std::int32_t{1200};
    // A line break at the very end adds no line, and \r restarts the line without adding one, so
    // its width is the wider of the two parts. Tabs go to the next multiple of 4: from 1.5 to 4,
    // and from 4 on to 8. An unknown or incomplete command such as \q or \f[] loses its backslash
    // and is laid out as text, while a lone backslash at the end vanishes.
    const MeasureCase cases[] = {
        {u"", [] { return 0.0; }, 0},
        {u"ab", [] { return adv(u"ab"); }, 1},
        {u"ab\n", [] { return adv(u"ab"); }, 1},
        {u"ab\n\n", [] { return adv(u"ab"); }, 2},
        {u"ab\n\ncd", [] { return std::max(adv(u"ab"), adv(u"cd")); }, 3},
        {u"ab\\ncd", [] { return std::max(adv(u"ab"), adv(u"cd")); }, 2},
        {u"ab\\rc", [] { return std::max(adv(u"ab"), adv(u"c")); }, 1},
        {u"a\r\nb", [] { return std::max(adv(u"a"), adv(u"b")); }, 2},
        {u"\\o[1.5]\t", [] { return 4.0; }, 1},
        {u"\\o[4]\t", [] { return 8.0; }, 1},
        {u"\t\t", [] { return 8.0; }, 1},
        {u"a b", [] { return adv(u"a b"); }, 1},
        {u"\\v[0]", [] { return adv(u"1200"); }, 1},
        {u"x\\i[takoshirataki.png]y", [] { return adv(u"xy") + 1.0; }, 1},
        {u"\\fx", [] { return adv(u"fx"); }, 1},
        {u"\\q", [] { return adv(u"q"); }, 1},
        {u"\\\\", [] { return adv(u"\\"); }, 1},
        {u"a\\", [] { return adv(u"a"); }, 1},
        {u"\\f[]", [] { return adv(u"f[]"); }, 1},
        {u"\\c[f00]ab", [] { return adv(u"ab"); }, 1},
        {u"\\f[data]ab", [] { return advData(u'a') + advData(u'b'); }, 1},
        {u"\\>\\s[5]\\.ab", [] { return adv(u"ab"); }, 1},
    };
    for (const MeasureCase& c : cases) {
        // Measuring at frame 0 must still give the full size, although drawing at that frame shows
        // nothing.
        const quillon::TextSize size = drawText(c.text, 0, false);
        EXPECT_NEAR(size.width, c.width(), 1e-9) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(size.lines, c.lines) << std::string(c.text.begin(), c.text.end());
    }
}

TEST_F(TextDrawTest, MeasuringAndDrawingAgree) {
    const std::u16string text = u"\\>ab c\\o[0.5]\nde\\i[ghoul.png]";
    // The text mixes an offset, a line break and a picture, so a step that moves the pen in only
    // one of the two modes shows up as a different size.
    const quillon::TextSize measured = drawText(text, 0, false);
    quillon::TextSize drawnSize{};
    testsupport::capturePolygons([&] { drawnSize = drawText(text, 1, true); });
    EXPECT_DOUBLE_EQ(measured.width, drawnSize.width);
    EXPECT_DOUBLE_EQ(measured.lines, drawnSize.lines);
}

TEST_F(TextDrawTest, TypingShowsOneCharacterPerFrameFadingIn) {
    // Without \> only the first character shows at frame 1, at a third of its alpha.
    const auto typed = drawn(u"\\f[data]AB", 1);
    ASSERT_FALSE(typed.empty());
    for (const CapturedPolygon& p : typed) {
        EXPECT_NEAR(p.a, 1.0 / 3.0, 1e-3);
        // B would start at 10 + 32 times the advance of A, so a polygon beginning left of that
        // belongs to A.
        EXPECT_LT(p.minX, 10 + 32 * advData(u'A'));
    }
    // With \> everything shows at once at full colour.
    const auto whole = drawn(u"\\>\\f[data]AB", 1);
    ASSERT_FALSE(whole.empty());
    bool secondShown = false;
    for (const CapturedPolygon& p : whole) {
        EXPECT_NEAR(p.a, 1.0, 1e-6);
        // One pixel of slack, because a glyph's quad may begin slightly left of its pen position.
        secondShown |= p.minX >= 10 + 32 * advData(u'A') - 1;
    }
    EXPECT_TRUE(secondShown);
    // Nothing is drawn at frame 0.
    EXPECT_TRUE(drawn(u"\\f[data]AB", 0).empty());
}

// Number of distinct characters drawn: glyph quads start at distinct pen positions.
int charactersDrawn(const std::vector<CapturedPolygon>& polygons, double firstAdvance) {
    // Meant for texts of two characters: polygons are sorted into first and later, and the result
    // is 0, 1 or 2 however many quads a glyph uses or characters follow.
    int firstCount = 0, laterCount = 0;
    // A polygon counts as the first character's when it ends within two pixels of that character's
    // advance; the slack allows for quads slightly wider than the advance.
    for (const CapturedPolygon& p : polygons) (p.maxX < 10 + 32 * firstAdvance + 2 ? firstCount : laterCount)++;
    return (firstCount > 0) + (laterCount > 0);
}

TEST_F(TextDrawTest, SpeedAndPauseMarkUpDelayCharacters) {
    const double a = advData(u'A');
    // At the default speed character n appears at frame n, so A and B are both there at frame 2.
    // The next line halves the speed: 60 frames a second divided by 30 characters makes 2 frames
    // each.
    EXPECT_EQ(charactersDrawn(drawn(u"\\f[data]AB", 2), a), 2);
    EXPECT_EQ(charactersDrawn(drawn(u"\\f[data]\\s[30]AB", 2), a), 1);  // two frames per character
    // Without the pause B would come at frame 2. Fifteen more frames put it at 17, so 16 is the
    // last frame with A alone.
    EXPECT_EQ(charactersDrawn(drawn(u"\\f[data]A\\.B", 16), a), 1);     // a quarter second = 15 frames
    EXPECT_EQ(charactersDrawn(drawn(u"\\f[data]A\\.B", 17), a), 2);
}

TEST_F(TextDrawTest, ColourMarkUp) {
    struct Case {
        std::u16string text;
        // The number of digits picks the form: 3 or 6 give an opaque colour, 4 or 8 carry alpha at
        // the end. A short digit d stands for d/15, so the 8 in 00f8 gives 8/15, while 80 in the
        // long form gives 128/255. Other lengths leave the current colour as it is: white for
        // 12345 at the start, blue for the single 8 after 0000ff.
        double r, g, b, a;
    } const cases[] = {
        {u"\\>\\f[data]\\c[f00]A", 1, 0, 0, 1},
        {u"\\>\\f[data]\\c[00ff0080]A", 0, 1, 0, 128.0 / 255},
        {u"\\>\\f[data]\\c[00f8]A", 0, 0, 1, 8.0 / 15},
        {u"\\>\\f[data]\\c[12345]A", 1, 1, 1, 1},
        {u"\\>\\f[data]\\c[0000ff]\\c[8]A", 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        const auto polygons = drawn(c.text, 1);
        ASSERT_FALSE(polygons.empty());
        EXPECT_NEAR(polygons[0].r, c.r, 1e-3);
        EXPECT_NEAR(polygons[0].g, c.g, 1e-3);
        EXPECT_NEAR(polygons[0].b, c.b, 1e-3);
        EXPECT_NEAR(polygons[0].a, c.a, 1e-3);
    }
    // The length is valid here, so the digits get parsed, and the error comes even though the text
    // is only measured.
    EXPECT_THROW(drawText(u"\\c[gg0]A", 1, false), util::HexException);
}

TEST_F(TextDrawTest, InlinePictureIsOneLineUnitHigh) {
    const auto polygons = drawn(u"\\>\\i[takoshirataki.png]", 1);
    ASSERT_FALSE(polygons.empty());
    // The picture is one unit wide and high: 32 pixels from the pen at x = 10 and upwards from y =
    // 400.
    EXPECT_NEAR(polygons[0].minX, 10, 1e-3);
    EXPECT_NEAR(polygons[0].maxX, 42, 1e-3);
    EXPECT_NEAR(polygons[0].minY, 400, 1e-3);
    EXPECT_NEAR(polygons[0].maxY, 432, 1e-3);
}

TEST_F(TextDrawTest, RestoresStateAfterDrawing) {
    glDisable(GL_TEXTURE_2D);
    GLint depthBefore = 0, depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    // The line break and the nested variable text take the drawing through more than a single run
    // of glyphs. Whatever slot 0 holds at this point doesn't matter, since only the GL state is
    // compared.
    drawn(u"a\nb\\v[0]", 5);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthBefore, depthAfter);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(TextDrawTest, BadArgumentsRaiseClearErrors) {
    EXPECT_THROW(drawText(u"\\s[fast]a", 1, false), util::Exception);
    EXPECT_THROW(drawText(u"\\o[1x]a", 1, false), util::Exception);
    // 64000 and -1 are well-formed numbers that name no slot; the table ends at 63999.
    EXPECT_THROW(drawText(u"\\v[64000]", 1, false), std::exception);
    EXPECT_THROW(drawText(u"\\v[-1]", 1, false), std::exception);
    EXPECT_THROW(drawText(u"\\v[x]", 1, false), util::Exception);
}

// Numbers the argument's type can't hold, and float spellings that are no plain decimal, are
// rejected with the same error as any other bad argument, naming the argument.
TEST_F(TextDrawTest, OutOfRangeAndNonDecimalNumbersAreBadArguments) {
    // \s and \v take 32-bit values, so 2147483648 and -2147483649 are each one step too far, and a
    // value that fits 64 bits is refused too. The \o texts include spellings that strtod would
    // accept, such as inf, nan and 0x1p3, as well as 1e999, which is beyond the range of a double.
    for (const std::u16string_view text :
         {u"\\s[3000000000]a", u"\\s[-2147483649]a", u"\\s[99999999999999999999999]a",
          u"\\v[9223372036854775807]", u"\\v[2147483648]", u"\\v[-9223372036854775808]",
          u"\\o[inf]a", u"\\o[-INF]a", u"\\o[nan]a", u"\\o[NAN(1)]a", u"\\o[0x1p3]a",
          u"\\o[1e999]a", u"\\o[ 1]a", u"\\s[+-1]a", u"\\s[1e3]a", u"\\o[.]a"}) {
        SCOPED_TRACE(util::toUtf8(text));
        try {
            drawText(text, 600, false);
            ADD_FAILURE() << "accepted";
        } catch (const util::Exception& e) {
            // rfind with start position 0 can match only at the beginning, so this tests for a
            // prefix; the argument itself follows the bracket.
            EXPECT_EQ(std::string(e.what()).rfind("mark-up argument is not a number: [", 0), 0u) << e.what();
        }
    }
    // The edges of the ranges and the plain forms still read.
    EXPECT_NO_THROW(drawText(u"\\s[2147483647]\\s[-2147483648]\\s[+7]a", 600, false));
    // Offsets add up: 1.5 - 0.5 + 2 = 3. No glyph is laid out, so the width is the pen position
    // alone.
    EXPECT_NEAR(drawText(u"\\o[+1.5e0]\\o[-.5]\\o[2.]", 0, false).width, 3.0, 1e-12);
    auto& common = quillon::system::variables.common;
    common[0] = std::int32_t{7};
    EXPECT_NEAR(drawText(u"\\v[+0]", 0, false).width, adv(u"7"), 1e-9);
}

TEST_F(TextDrawTest, NestedVariablesTerminate) {
    auto& common = quillon::system::variables.common;
    // The stored text holds mark-up of its own, which is expanded when \v[10] is laid out: slot 11
    // supplies 42 and the result measures like "<42>".
    common[10] = std::u16string_view(u"<\\v[11]>");
    common[11] = std::int32_t{42};
    EXPECT_NEAR(drawText(u"\\v[10]", 0, false).width, adv(u"<42>"), 1e-9);
    common[12] = std::u16string_view(u"\\v[12]");  // names itself
    // Slot 12 would expand into itself without end, so the nesting has to be cut off with an error
    // instead of exhausting the stack.
    EXPECT_THROW(drawText(u"\\v[12]", 0, false), util::Exception);
    // The buffers survive the failed walk: the next nested text is laid out correctly.
    EXPECT_NEAR(drawText(u"\\v[10]", 0, false).width, adv(u"<42>"), 1e-9);
}

// Upper and lower case digits are equal and an empty text counts as 0. Eight digits fill 32 bits,
// which is why a ninth is refused.
TEST(ParseHex, DigitsAndErrors) {
    EXPECT_EQ(util::parseHex(u"ff"), 255u);
    EXPECT_EQ(util::parseHex(u"DeadBeef"), 0xDEADBEEFu);
    EXPECT_EQ(util::parseHex(u""), 0u);
    try {
        util::parseHex(u"123456789");
        FAIL();
    } catch (const util::HexException& e) {
        EXPECT_STREQ(e.what(), "渡された 文字列123456789が 8文字以内ではありません");
    }
    try {
        // The message names the first bad character alone, whereas the length error above quotes
        // the whole text.
        util::parseHex(u"1g");
        FAIL();
    } catch (const util::HexException& e) {
        EXPECT_STREQ(e.what(), "渡された 文字'g'は Hex文字([0-9a-fA-F]) ではありません");
    }
}

}  // namespace
