// Game variables: the arithmetic table, conversions to text, typed access and owned texts.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "quillon/system/variables.hpp"
#include "util/exception.hpp"

namespace quillon::system {
namespace {

// Numbers arrive as double, which holds an int32 exactly, so INT32_MIN and INT32_MAX survive the
// cast back. The text is read for the string type alone, and the number is ignored there.
GameVar make(GameVar::Type type, double number, std::u16string_view text = {}) {
    GameVar v;
    switch (type) {
    // The static type of the assigned expression picks the variable's type: without this cast the
    // double would make a floating variable.
    case GameVar::Type::integer: v = static_cast<std::int32_t>(number); break;
    case GameVar::Type::floating: v = number; break;
    case GameVar::Type::boolean: v = number != 0; break;
    case GameVar::Type::string: v = text; break;
    }
    return v;
}

// One row of the table: make builds the variable from type, value and text, n is added or
// subtracted, and the last two fields say what must come out. The name becomes part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct ArithmeticCase {
    const char* name;
    GameVar::Type type;
    double value;
    std::u16string_view text;
    std::int32_t n;
    bool add;
    GameVar::Type resultType;
    double result;
};

class Arithmetic : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(Arithmetic, FollowsTheTypeTable) {
    const ArithmeticCase& c = GetParam();
    GameVar v = make(c.type, c.value, c.text);
    // The amount goes to -= as it stands. Rewriting the subtraction as += -n would overflow for
    // the rows where n is INT32_MIN.
    if (c.add) v += c.n; else v -= c.n;
    // Fatal on purpose: get raises for a type the variable doesn't hold, so a wrong type has to
    // end the case before the value is read.
    ASSERT_EQ(v.type(), c.resultType);
    if (c.resultType == GameVar::Type::integer) {
        EXPECT_EQ(v.get<std::int32_t>(), static_cast<std::int32_t>(c.result));
    } else {
        EXPECT_DOUBLE_EQ(v.get<double>(), c.result);
    }
}

using T = GameVar::Type;
// Integers wrap modulo 2^32: 0 - INT32_MIN is 2147483648, which comes back as INT32_MIN, while the
// floating row keeps 2147483648.0. Booleans count as 0 or 1 and turn into integers. Text turns
// into a floating value even when it spells a whole number, so "-7" plus 3 is the floating -4.
INSTANTIATE_TEST_SUITE_P(
    Table, Arithmetic,
    testing::Values(
        ArithmeticCase{"integerMinus", T::integer, 5, {}, 1, false, T::integer, 4},
        ArithmeticCase{"integerWrapsUp", T::integer, INT32_MAX, {}, 1, true, T::integer, INT32_MIN},
        ArithmeticCase{"integerWrapsDown", T::integer, INT32_MIN, {}, 1, false, T::integer, INT32_MAX},
        ArithmeticCase{"integerMinusMinimum", T::integer, 0, {}, INT32_MIN, false, T::integer, INT32_MIN},
        ArithmeticCase{"trueBecomesInteger", T::boolean, 1, {}, 2, true, T::integer, 3},
        ArithmeticCase{"falseBecomesInteger", T::boolean, 0, {}, 2, false, T::integer, -2},
        ArithmeticCase{"floatingPlus", T::floating, 1.5, {}, 1, true, T::floating, 2.5},
        ArithmeticCase{"floatingMinusMinimum", T::floating, 0, {}, INT32_MIN, false, T::floating, 2147483648.0},
        ArithmeticCase{"stringMinus", T::string, 0, u"2.5", 1, false, T::floating, 1.5},
        ArithmeticCase{"stringInteger", T::string, 0, u"-7", 3, true, T::floating, -4},
        ArithmeticCase{"stringExponent", T::string, 0, u"+1e3", 1, true, T::floating, 1001},
        ArithmeticCase{"stringLeadingPoint", T::string, 0, u".5", 1, true, T::floating, 1.5}),
    [](const testing::TestParamInfo<ArithmeticCase>& info) { return std::string(info.param.name); });

TEST(GameVarArithmetic, TextThatIsNoDecimalNumberRaisesAndStaysUnchanged) {
    // Each text breaks the number format in its own way: no digits, trailing or leading
    // characters, a named value, hexadecimal, an exponent without digits, a lone sign or a lone
    // point. The table above has the accepted neighbours ".5" and "+1e3".
    for (const std::u16string_view text : {u"", u"abc", u"2.5x", u" 2", u"inf", u"0x10", u"1e", u"-", u"."}) {
        GameVar v;
        v = text;
        EXPECT_THROW(v += 1, util::Exception) << std::string(text.begin(), text.end());
        ASSERT_EQ(v.type(), GameVar::Type::string);
        EXPECT_EQ(v.peek<GameString>()->view(), text);
    }
}

TEST(GameVarText, FollowsPrintfGeneralFormat) {
    struct Case { GameVar v; std::u16string_view text; };
    GameVar big, half, tiny, negative, yes, no, word, minimum;
    big = 1500000.0;
    half = 0.5;
    tiny = 0.0001234567;
    negative = std::int32_t{-42};
    yes = true;
    no = false;
    word = u"ふかみ";
    minimum = std::int32_t{INT32_MIN};
    // The floating rows keep six significant digits: 1500000 has exponent 6, which reaches that
    // precision and switches to 1.5e+06, while 0.0001234567 has exponent -4 and stays in plain
    // notation, rounded to 0.000123457.
    const Case cases[] = {{big, u"1.5e+06"}, {half, u"0.5"}, {tiny, u"0.000123457"}, {negative, u"-42"},
                          {yes, u"true"}, {no, u"false"}, {word, u"ふかみ"}, {minimum, u"-2147483648"},
                          {GameVar(), u"0"}};
    for (const Case& c : cases) EXPECT_EQ(c.v.toString(), c.text);
}

TEST(GameVarText, AppendToKeepsTheBufferWhenItHasRoom) {
    GameVar v;
    v = 1500000.0;
    std::u16string out = u"x=";
    // Room for the seven appended units must exist before the pointer is taken, or the string's
    // own growth could move the buffer.
    out.reserve(64);
    const char16_t* const buffer = out.data();
    v.appendTo(out);
    EXPECT_EQ(out, u"x=1.5e+06");
    EXPECT_EQ(out.data(), buffer);
}

TEST(GameVarAccess, GetOfAnotherTypeRaisesGetFailed) {
    GameVar v;
    v = 2.5;
    EXPECT_EQ(v.peek<std::int32_t>(), nullptr);
    EXPECT_EQ(v.peek<bool>(), nullptr);
    ASSERT_NE(v.peek<double>(), nullptr);
    *v.peek<double>() = 3.5;
    EXPECT_EQ(v.get<double>(), 3.5);
    try {
        v.get<std::int32_t>();
        FAIL() << "get<int32> on a floating variable must raise";
    } catch (const util::Exception& e) {
        EXPECT_STREQ(e.what(), "get failed");
    }
}

TEST(GameVarAccess, DefaultIsIntegerZero) {
    const GameVar v{};
    EXPECT_EQ(v.type(), GameVar::Type::integer);
    EXPECT_EQ(v.get<std::int32_t>(), 0);
}

TEST(GameVarAccess, LiteralTextIsStoredAsText) {
    GameVar v;
    // A char16_t literal decays to a pointer, and C++ prefers pointer to bool over a conversion to
    // string_view. Without an assignment that takes care of literals, this would store true.
    v = u"ab";
    ASSERT_EQ(v.type(), GameVar::Type::string);
    EXPECT_EQ(v.get<GameString>().view(), u"ab");
}

TEST(GameVarOwnership, CopyThenAssignLeavesTheOriginalTextIntact) {
    GameVar original;
    original = u"shirataki";
    GameVar copy(original);
    // The copy needs its own units: with a shared buffer, assigning to one variable could release
    // or overwrite the other's text.
    EXPECT_NE(copy.peek<GameString>()->units, original.peek<GameString>()->units);
    copy = std::int32_t{0};
    EXPECT_EQ(original.toString(), u"shirataki");

    GameVar assigned;
    assigned = original;
    assigned = u"other";
    EXPECT_EQ(original.toString(), u"shirataki");
    EXPECT_EQ(assigned.toString(), u"other");
}

TEST(GameVarOwnership, AssigningItsOwnTextOrItselfKeepsTheText) {
    GameVar v;
    v = u"loop";
    // The view points into the buffer that the assignment replaces, so the new text has to be
    // copied before the old one is released.
    v = v.peek<GameString>()->view();
    EXPECT_EQ(v.toString(), u"loop");
    const GameVar& same = v;
    v = same;
    EXPECT_EQ(v.toString(), u"loop");
}

TEST(GameVarOwnership, EmptyTextOwnsNoBuffer) {
    GameVar v;
    // A default view has a null data pointer and length 0. Both this assignment and the copy below
    // must cope with it.
    v = std::u16string_view();
    ASSERT_EQ(v.type(), GameVar::Type::string);
    EXPECT_EQ(v.peek<GameString>()->length, 0u);
    GameVar copy(v);
    EXPECT_EQ(copy.toString(), u"");
}

}  // namespace
}  // namespace quillon::system
