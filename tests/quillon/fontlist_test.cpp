// The font list read from a real SQLite database in a throw-away ../res.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "quillon/resourceloader.hpp"
#include "support/fresh_font_list.hpp"
#include "support/resource_files.hpp"
#include "support/scratch_folder.hpp"
#include "util/exception.hpp"

namespace {

using quillon::fontList;
using quillon::fontListLoaded;

// Values are SQL literals, in column order.
struct Row {
    // Text values carry their own SQL quotes inside the C++ string, which lets a test put NULL or
    // an unquoted number in any column. The defaults make a valid row, so a test changes just the
    // field it is about.
    std::string name = "'main'", mode = "'blended'", file = "'font/a.ttf'", size = "24",
                outline = "2", style = "'b'", color = "'255,128,0'", background = "'0,0,0'",
                outlineColor = "'1,2,3'", mag = "'linear'", min = "'nearest'", offsetX = "3",
                offsetY = "-4";
};

// Builds one SQL script from the rows, pasting the literals in unescaped. Without the table the
// file is still a valid database, which sets that case apart from a missing file.
void writeDatabase(const std::string& path, const std::vector<Row>& rows, bool withTable = true) {
    // The order here must match the order of the inserted values and the positions the loader
    // reads, as columns are found by position.
    std::string sql = withTable ? "CREATE TABLE fontlist (name, renderMode, file, size, outline, style, "
                                  "color, backgroundColor, outlineColor, magFilter, minFilter, "
                                  "offsetX, offsetY);"
                                : "CREATE TABLE other (x);";
    for (const Row& r : rows) {
        sql += "INSERT INTO fontlist VALUES (" + r.name + "," + r.mode + "," + r.file + "," + r.size +
               "," + r.outline + "," + r.style + "," + r.color + "," + r.background + "," +
               r.outlineColor + "," + r.mag + "," + r.min + "," + r.offsetX + "," + r.offsetY + ");";
    }
    testsupport::execSql(path, sql);
}

class FontListTest : public ::testing::Test {
protected:
    std::string dbPath() const { return tree.resFile("resourcelist.db"); }
    const quillon::FontStatus& only(const std::u16string& name) {
        // Reports a missing name as a test failure before at() is asked for it.
        EXPECT_EQ(fontList.count(name), 1u);
        return fontList.at(name);
    }
    // Reading fails, naming the database it could not open, and leaves the list unread.
    static void expectUnopenable() {
        try {
            quillon::loadFontList();
            FAIL() << "no exception";
        } catch (const util::Exception& e) {
            // The loader's own relative path, not dbPath(): the message is compared in full.
            EXPECT_STREQ(e.what(), "../res/resourcelist.db: unable to open database file");
        }
        EXPECT_FALSE(fontListLoaded);
    }
    // Declared before the font list, so the folder is made first and removed last.
    testsupport::ScratchFolder tree = testsupport::resourceTree();
    testsupport::FreshFontList fonts;
};

TEST_F(FontListTest, ReadsEveryColumnByPosition) {
    // The values differ between neighbouring columns, so two swapped positions would show. The
    // file comes back with the resource folder put in front of it.
    writeDatabase(dbPath(), {Row{}});
    quillon::loadFontList();
    EXPECT_TRUE(fontListLoaded);
    const quillon::FontStatus& f = only(u"main");
    EXPECT_EQ(f.name, u"main");
    EXPECT_EQ(f.renderMode, u"blended");
    EXPECT_EQ(f.file, u"../res/font/a.ttf");
    EXPECT_EQ(f.size, 24);
    EXPECT_EQ(f.outline, 2);
    EXPECT_EQ(f.style, u"b");
    EXPECT_EQ(f.color.r, 255);
    EXPECT_EQ(f.color.g, 128);
    EXPECT_EQ(f.color.b, 0);
    EXPECT_EQ(f.color.unused, 0);
    EXPECT_EQ(f.outlineColor.r, 1);
    EXPECT_EQ(f.outlineColor.b, 3);
    EXPECT_EQ(f.magFilter, GL_LINEAR);
    EXPECT_EQ(f.minFilter, GL_NEAREST);
    EXPECT_EQ(f.offsetX, 3);
    EXPECT_EQ(f.offsetY, -4);
}

TEST_F(FontListTest, ColoursKeepTheLowEightBits) {
    // 300 is 256 + 44 and leaves 44; -1 wraps to 255 and 256 to 0. A plus sign is accepted, and a
    // fourth number is ignored.
    const struct { const char* text; int r, g, b; } cases[] = {
        {"'300,0,0'", 44, 0, 0}, {"'-1,256,+7'", 255, 0, 7}, {"'1,2,3,999'", 1, 2, 3}};
    for (const auto& c : cases) {
        // A successful load is not repeated, so the list must be forgotten before the next case
        // can be read.
        fonts.forget();
        Row row;
        row.color = c.text;
        writeDatabase(dbPath(), {row});
        quillon::loadFontList();
        const SDL_Color color = only(u"main").color;
        EXPECT_EQ(color.r, c.r) << c.text;
        EXPECT_EQ(color.g, c.g) << c.text;
        EXPECT_EQ(color.b, c.b) << c.text;
        // The next case creates the table again, which would fail in a file that already has it.
        std::filesystem::remove(dbPath());
    }
}

TEST_F(FontListTest, OnlyExactlyLinearIsLinear) {
    // The comparison is exact: another case, a trailing space, empty text and NULL all fall back
    // to nearest.
    const struct { const char* text; int filter; } cases[] = {
        {"'linear'", GL_LINEAR}, {"'Linear'", GL_NEAREST}, {"'nearest'", GL_NEAREST},
        {"''", GL_NEAREST}, {"NULL", GL_NEAREST}, {"'linear '", GL_NEAREST}};
    for (const auto& c : cases) {
        fonts.forget();
        Row row;
        row.mag = c.text;
        writeDatabase(dbPath(), {row});
        quillon::loadFontList();
        EXPECT_EQ(only(u"main").magFilter, c.filter) << c.text;
        std::filesystem::remove(dbPath());
    }
}

TEST_F(FontListTest, LaterRowOfTheSameNameWinsAndNullTextIsEmpty) {
    Row first, second, data;
    second.size = "32";
    data.name = "'data'";
    data.style = "NULL";
    // The two rows named main have another row between them, so the later one must replace the
    // earlier by name and not by being next to it. Three rows leave two entries, and main has size
    // 32 instead of 24.
    writeDatabase(dbPath(), {first, data, second});
    quillon::loadFontList();
    EXPECT_EQ(fontList.size(), 2u);
    EXPECT_EQ(only(u"main").size, 32);
    EXPECT_EQ(only(u"data").style, u"");
}

TEST_F(FontListTest, ReadsOnceAfterSuccess) {
    writeDatabase(dbPath(), {Row{}});
    quillon::loadFontList();
    std::filesystem::remove(dbPath());
    Row other;
    other.name = "'other'";
    // A second read would bring in the name other; the list still holding just main shows that the
    // second call read nothing.
    writeDatabase(dbPath(), {other});
    quillon::loadFontList();
    EXPECT_EQ(fontList.size(), 1u);
    EXPECT_EQ(fontList.count(u"main"), 1u);
}

// A bad colour fails with the row and column named; the list stays unloaded, earlier rows stay in.
TEST_F(FontListTest, BadColoursAreRejected) {
    // The whole part between commas must be a number that fits 32 bits: 4294967296 is 2^32, one
    // too many, and a leading space is refused. Two numbers alone fail for the missing blue. NULL
    // reads as empty text and fails like it.
    const struct { const char* text; const char* expected; } cases[] = {
        {"'25x,0,0'", "\"25x\" is not a whole 32-bit integer"},
        {"'255,,0'", "\"\" is not a whole 32-bit integer"},
        {"'1.5,0,0'", "\"1.5\" is not a whole 32-bit integer"},
        {"' 1,0,0'", "\" 1\" is not a whole 32-bit integer"},
        {"'4294967296,0,0'", "\"4294967296\" is not a whole 32-bit integer"},
        {"'255,0'", "needs red, green and blue"},
        {"''", "is not a whole"},
        {"NULL", "is not a whole"}};
    for (const auto& c : cases) {
        fonts.forget();
        Row good, bad;
        good.name = "'data'";
        bad.background = c.text;
        // The good row goes first, so it is already in the list when the bad one stops the
        // reading.
        writeDatabase(dbPath(), {good, bad});
        try {
            quillon::loadFontList();
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const util::Exception& e) {
            const std::string message = e.what();
            // Columns count from 0: name is 0, color 6, backgroundColor 7.
            EXPECT_NE(message.find("row \"main\", column 7 (backgroundColor)"), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
        EXPECT_FALSE(fontListLoaded) << c.text;
        EXPECT_EQ(fontList.count(u"data"), 1u) << c.text;
        EXPECT_EQ(fontList.count(u"main"), 0u) << c.text;
        std::filesystem::remove(dbPath());
    }
}

TEST_F(FontListTest, MissingTableGivesAnEmptyLoadedList) {
    writeDatabase(dbPath(), {}, false);
    quillon::loadFontList();
    // A database without the table counts as read, unlike one that can't be opened.
    EXPECT_TRUE(fontListLoaded);
    EXPECT_TRUE(fontList.empty());
}

// The database is opened read-only: a missing file is an error naming it, and nothing is created.
TEST_F(FontListTest, MissingDatabaseFileFailsWithoutCreatingIt) {
    expectUnopenable();
    EXPECT_FALSE(std::filesystem::exists(dbPath()));
}

TEST_F(FontListTest, UnopenableDatabaseFailsAndIsRetried) {
    // With the folder gone the open fails. The failure leaves the loaded flag unset, so the load
    // after the database is written tries again and succeeds.
    std::filesystem::remove_all(tree.res());
    expectUnopenable();
    writeDatabase(dbPath(), {Row{}});
    quillon::loadFontList();
    EXPECT_TRUE(fontListLoaded);
    EXPECT_EQ(fontList.size(), 1u);
}

}  // namespace
