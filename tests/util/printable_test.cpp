// Pieces of files shown on the terminal: short, and nothing in them a terminal would act on.
#include "util/printable.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Printable, ShortensAndEscapesWhatATerminalWouldActOn) {
    struct Case {
        const char* name;
        // Not a char pointer, because one case holds a NUL in the middle; its length of 8 is given
        // explicitly for the same reason.
        std::string text;
        std::string shown;
    };
    // The limit counts characters as shown, not bytes: 78 letters plus "\x01", shown as four,
    // would make 82, so the whole escape is dropped. 79 letters plus 設 make exactly 80, and only 定
    // goes. Literals split as in "\x9b" "b" end the hex escape, which would otherwise take the b
    // as another digit.
    const Case cases[] = {
        {"plain", "colour scheme: dark", "colour scheme: dark"},
        {"empty", "", ""},
        {"exactly 80", std::string(80, 'a'), std::string(80, 'a')},
        {"81 cut to 80", std::string(81, 'a'), std::string(80, 'a') + "..."},
        {"ten megabytes", std::string(10 << 20, 'x'), std::string(80, 'x') + "..."},
        {"terminal escape", "\x1b[2Jcleared", "\\x1b[2Jcleared"},
        {"tab, carriage return, NUL, DEL", std::string("a\tb\rc\0d\x7f", 8), "a\\x09b\\x0dc\\x00d\\x7f"},
        {"Japanese passes whole", "設定 = 音", "設定 = 音"},
        {"C1 control in UTF-8", "a\xc2\x9b" "b", "a\\xc2\\x9bb"},
        {"not UTF-8", "\xff\xfe" "a\xe3\x81", "\\xff\\xfea\\xe3\\x81"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"an escape counts as the four characters it shows", std::string(78, 'a') + "\x01", std::string(78, 'a') + "..."},
        {"a wide character is never cut in two", std::string(79, 'a') + "設定", std::string(79, 'a') + "設..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(util::printable(c.text), c.shown);
    }
    // The dots come on top of the limit: three characters kept and three dots. The cases above use
    // the default of 80.
    EXPECT_EQ(util::printable("abcdef", 3), "abc...");
}

}  // namespace
