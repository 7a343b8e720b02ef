// The committed resource database: rebuilt byte for byte from its SQL, and its fonts usable.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "quillon/resource.hpp"
#include "support/fresh_font_list.hpp"
#include "support/sdl_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// Runs the build script into a temporary file and compares the result with the database in res/,
// then loads two fonts through that database and measures a glyph in each. A file that cannot be
// opened reads as an empty string here, so a caller has to rule that out before it trusts a
// comparison.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The tests run beside the repository's res/.
fs::path repository() { return fs::canonical("../res").parent_path(); }

TEST(ResourceListDatabase, IsRebuiltByteForByteFromItsSql) {
    // The process id keeps test runs at the same time from writing to one file.
    const fs::path rebuilt = fs::temp_directory_path() / ("resourcelist-" + std::to_string(getpid()) + ".db");
    const std::string command = "bash '" + (repository() / "assets/db/build.sh").string() + "' '" + rebuilt.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string fresh = contents(rebuilt);
    fs::remove(rebuilt);
    // Without this, two files that both failed to open would count as equal.
    EXPECT_FALSE(fresh.empty());
    EXPECT_TRUE(fresh == contents(repository() / "res/resourcelist.db"))
        << "res/resourcelist.db is stale: run assets/db/build.sh";
}

class ProgramFonts : public testsupport::GlTest {
protected:
    testsupport::FreshFontList fonts;
};

TEST_F(ProgramFonts, MainIsOutlinedAndDataIsPlain) {
    // A registry of this test's own, so the fonts are built here and not taken from an earlier
    // test.
    struct FreshResource : quillon::Resource {} registry;
    util::SDLTTFText& main = registry.font(u"main");
    util::SDLTTFText& data = registry.font(u"data");
    EXPECT_GT(main.outline, 0);
    EXPECT_EQ(data.outline, 0);
    EXPECT_EQ(data.size, 12) << "the debug overlay draws 12 pixels to the em";
    // The start-up preload: kana and signs render in both fonts.
    main.preload(u"アイウエオあいうえお「」（）、。・￥；：＠ー＾！”＃＄％＆’＝?｜`｛｝＋＊＜＞？＿←→↑↓");
    data.preload(u"FPS: 60.00 Variables Actors(pos:0):");
    // Advances are parts of the em: a full-width kana takes about one, a half-width letter about
    // half. The limits leave some room below that.
    EXPECT_GT(main.advanceOf(u'あ'), 0.9);
    EXPECT_GT(data.advanceOf(u'F'), 0.3);
}

}  // namespace
