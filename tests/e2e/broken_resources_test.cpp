// The real game with one broken resource each: one clear line on stderr, a non-zero exit, no signal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/game_process.hpp"
#include "support/resource_files.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::programTree;
using testsupport::ScratchFolder;

using testsupport::exitTimeout;

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A copy of the real database in the tree, changed by the given SQL.
void changedDatabase(const ScratchFolder& tree, const std::string& sql) {
    const fs::path db = tree.res() / "resourcelist.db";
    fs::copy_file(fs::path(std::getenv("QUILLON_SOURCE_DIR")) / "res" / "resourcelist.db", db);
    testsupport::execSql(db.string(), sql);
}

const std::string garbage = "this is not what the name promises\n";

struct BrokenCase {
    const char* name;
    std::vector<std::string> without;  // resources left out of the tree (relative to res/)
    std::function<void(const ScratchFolder&)> breakIt;
    std::string expected;  // part of the line on stderr
};

const BrokenCase cases[] = {
    {"missing picture", {"texture/chara.png"}, nullptr, "chara.png"},
    {"corrupt picture", {"texture/back.png"},
     [](const ScratchFolder& t) { writeFile(t.res() / "texture/back.png", garbage); }, "back.png"},
    {"missing sound", {"se/hit_p06.wav"}, nullptr, "loadsoundCouldn't open ../res/se/hit_p06.wav"},
    {"corrupt sound", {"se/hit_p06.wav"},
     [](const ScratchFolder& t) { writeFile(t.res() / "se/hit_p06.wav", garbage); }, "hit_p06.wav"},
    {"missing music", {"bgm/Velmoria_-_06_-_FloraFauna.ogg"}, nullptr, "Velmoria_-_06_-_FloraFauna.ogg"},
    {"corrupt music", {"bgm/Velmoria_-_06_-_FloraFauna.ogg"},
     [](const ScratchFolder& t) { writeFile(t.res() / "bgm/Velmoria_-_06_-_FloraFauna.ogg", garbage); },
     "Velmoria_-_06_-_FloraFauna.ogg"},
    {"corrupt font file", {"font/Migu-1M-bold.ttf"},
     [](const ScratchFolder& t) { writeFile(t.res() / "font/Migu-1M-bold.ttf", garbage); }, "Migu-1M-bold.ttf"},
    {"font list naming a missing file", {"resourcelist.db"},
     [](const ScratchFolder& t) { changedDatabase(t, "UPDATE fontlist SET file = 'font/gone.ttf' WHERE name = 'data';"); },
     "gone.ttf"},
    {"missing database", {"resourcelist.db"}, nullptr, "resourcelist.db: unable to open"},
    {"corrupt database", {"resourcelist.db"},
     [](const ScratchFolder& t) { writeFile(t.res() / "resourcelist.db", std::string(4096, 'x')); },
     "resourcelist.db: file is not a database"},
    {"database without the font list", {"resourcelist.db"},
     [](const ScratchFolder& t) { changedDatabase(t, "DROP TABLE fontlist;"); }, "font \"main\" is not in the font list"},
    {"bad colour", {"resourcelist.db"},
     [](const ScratchFolder& t) { changedDatabase(t, "UPDATE fontlist SET color = '255,12x,0' WHERE name = 'main';"); },
     "\"12x\" is not a whole 32-bit integer"},
    // A save.txt that can't be read is no resource: the game plays on without a record
    // (hostile_files_test.cpp).
};

TEST(BrokenResources, EachEndsWithOneLineAndAFailureStatus) {
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder tree = programTree(c.without);
        if (c.breakIt) c.breakIt(tree);
        const auto game = testsupport::startGame(tree);
        const int status = game->waitExit(exitTimeout);
        const std::string err = game->standardError();
        // -1 is a signal (or no exit at all); 127 is a failed start.
        EXPECT_EQ(status, 1) << err;
        ASSERT_FALSE(err.empty());
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "more than one line: " << err;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    }
}

}  // namespace
