// A screen's line put together in place: numbers in full, and what passes the capacity left out.
#include "quillon/shell/screentext.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using quillon::shell::TextLine;

TEST(TextLine, NumbersShowInFullEveryIntIncluded) {
    const struct {
        int n;
        std::u16string shown;
    } cases[] = {{0, u"0"}, {7, u"7"}, {-42, u"-42"}, {INT_MAX, u"2147483647"}, {INT_MIN, u"-2147483648"}};
    for (const auto& c : cases) {
        TextLine line;
        line.addAscii("n=").addNumber(c.n);
        EXPECT_EQ(std::u16string(line.view()), u"n=" + c.shown) << c.n;
    }
}

TEST(TextLine, WhatPassesTheCapacityIsLeftOut) {
    TextLine line;
    for (int i = 0; i < 300; ++i) line.addAscii("x");
    EXPECT_EQ(line.view(), std::u16string(256, u'x'));
}

}  // namespace
