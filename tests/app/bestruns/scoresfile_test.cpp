// scores.txt: written and read back alike, and damaged files costing only what can't be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/bestruns/scoresfile.hpp"
#include "support/hostile_files.hpp"
#include "support/scratch_folder.hpp"

namespace {

using namespace app;
using namespace app::bestruns;
namespace fs = std::filesystem;

// Checks parseScores on texts held in memory, then loadScores and saveScores on real files in a
// scratch folder. The in-memory tests join a version line with good and damaged entries and look
// at the runs kept per mode, the count of unreadable lines and the otherVersion flag. The on-disk
// tests share a fixture for the path and also check the warnings, which go to a stream the test
// passes in. There the otherVersion flag of a load is handed to the next save, which then moves
// the old file to a free name before writing.
const std::string header = std::string(scoresVersionLine) + "\n";
// Both sample lines end in their own newline, so the tests build whole files by plain joining.
const std::string normalLine = "normal 1840 3 lost 2026-12-15 06:58:12 3600 normal-20261215-065812-B3F-1840.rep\n";
const std::string easyLine = "easy 99999 10 cleared 2026-12-14 21:00:00 72000 -\n";

TEST(ScoresFileTest, WhatIsWrittenReadsBackTheSame) {
    BestRuns runs;
    // The two normal runs tie on score and floor and differ in date, frames and recording, so the
    // round trip also has to keep tied runs in order.
    runs.of(Mode::normal) = {{1840, 3, false, "2026-12-15 06:58:12", 3600, "normal-a.rep"},
                             {1840, 3, false, "2026-12-15 07:00:00", 60, "normal-b.rep"}};
    runs.of(Mode::endless) = {{0, 1, false, "2026-12-15 08:00:00", 1, ""}};
    const ScoresRead read = parseScores(formatScores(runs));
    EXPECT_EQ(read.unreadableLines, 0);
    // Comparing the formatted texts covers every written field and the order of the runs at once.
    EXPECT_EQ(formatScores(read.runs), formatScores(runs));
    EXPECT_TRUE(read.runs.of(Mode::easy).empty());
    EXPECT_EQ(read.runs.of(Mode::endless)[0].recording, "") << "'-' is no recording";
}

TEST(ScoresFileTest, DamagedFilesKeepEveryReadableEntry) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t normal, easy;
        int unreadable, firstUnreadable;
        bool otherVersion;
    };
    std::string tenThousand = header;
    for (int i = 0; i < 10000; ++i) tenThousand += i % 2 ? "normal " + std::to_string(i) + " 1 lost 2026-12-15 06:58:12 60 -\n" : "garbage\n";
    const Case cases[] = {
        {"whole", header + normalLine + easyLine, 1, 1, 0, 0, false},
        {"a truncated last line", header + normalLine + easyLine.substr(0, 20), 1, 0, 1, 3, false},
        {"a line cut short in the middle", header + "normal 1840 3\n" + easyLine, 0, 1, 1, 2, false},
        {"windows line ends", "fukami scores 1\r\nnormal 5 1 lost 2026-12-15 06:58:12 60 -\r\n", 1, 0, 0, 0, false},
        {"comments and blank lines", header + "# mine\n\n" + normalLine, 1, 0, 0, 0, false},
        {"another version", "fukami scores 2\n" + normalLine, 0, 0, 0, 0, true},
        {"no version line", normalLine + easyLine, 0, 0, 0, 0, true},
        {"a score beyond 32 bits", header + "normal 4294967296 3 lost 2026-12-15 06:58:12 60 -\n" + easyLine, 0, 1, 1, 2, false},
        {"a floor of 20 digits", header + "normal 1 99999999999999999999 lost 2026-12-15 06:58:12 60 -\n", 0, 0, 1, 2, false},
        {"negative frames", header + "normal 1 1 lost 2026-12-15 06:58:12 -60 -\n", 0, 0, 1, 2, false},
        {"a recording outside the folder", header + "normal 1 1 lost 2026-12-15 06:58:12 60 ../save.txt\n", 0, 0, 1, 2, false},
        {"a date out of shape", header + "normal 1 1 lost 15.12.2026 06:58:12 60 -\n" + normalLine, 1, 0, 1, 2, false},
        {"an unknown mode", header + "hard 1 1 lost 2026-12-15 06:58:12 60 -\n", 0, 0, 1, 2, false},
        {"binary after the version", header + std::string("\0\xff\x01\n", 4) + normalLine, 1, 0, 1, 2, false},
        {"binary throughout", std::string("\x7f" "ELF\0\0\x01\n", 8) + normalLine, 0, 0, 0, 0, true},
        {"10,000 lines, half garbage", tenThousand, 10, 0, 5000, 2, false},
        {"empty", "", 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const ScoresRead read = parseScores(c.text);
        EXPECT_EQ(read.runs.of(Mode::normal).size(), c.normal) << c.what;
        EXPECT_EQ(read.runs.of(Mode::easy).size(), c.easy) << c.what;
        EXPECT_EQ(read.unreadableLines, c.unreadable) << c.what;
        // Rows without unreadable lines hold 0 as a filler here; what firstUnreadable contains
        // then is not tested.
        if (c.unreadable > 0) {
            EXPECT_EQ(read.firstUnreadable, c.firstUnreadable) << c.what;
        }
        EXPECT_EQ(read.otherVersion, c.otherVersion) << c.what;
    }
}

TEST(ScoresFileTest, AHandEditedTableIsRankedAndKeepsItsTenBest) {
    std::string text = header;
    // Multiplying by 7 modulo 13 shuffles 1 to 12 without repeats: 7, 1, 8, 2, 9, 3 and so on. The
    // lines are therefore out of order, yet the result is known: 12 down to 3 stay, while 2 and 1
    // fall beyond the table.
    for (int score = 1; score <= 12; ++score) {
        text += "easy " + std::to_string(score * 7 % 13) + " 2 lost 2026-12-15 06:58:12 60 -\n";
    }
    const ScoresRead read = parseScores(text);
    const BestRunTable& easy = read.runs.of(Mode::easy);
    // Stops the test on a wrong size, since front() and back() of an empty table are undefined.
    ASSERT_EQ(easy.size(), 10u);
    EXPECT_EQ(easy.front().score, 12);
    EXPECT_EQ(easy.back().score, 3);
    EXPECT_EQ(read.beyondTable, 2);
}

// What an editor may add around the version line is no other version; anything else before the
// entries is.
TEST(ScoresFileTest, TheVersionLineIsReadPastAByteOrderMarkCommentsAndBlanks) {
    const std::string version(scoresVersionLine);
    struct Case {
        const char* name;
        std::string start;
        bool read;
    };
    const Case cases[] = {
        {"as written", version + "\n", true},
        {"byte order mark", "\xef\xbb\xbf" + version + "\n", true},
        {"comments and blank lines first", "# my best runs\n\n  # kept by hand\n" + version + "\n", true},
        {"trailing blanks", version + " \t \n", true},
        {"leading blanks and CRLF", "  " + version + "\r\n", true},
        {"byte order mark, then a comment", "\xef\xbb\xbf# mine\r\n" + version + "\r\n", true},
        {"another version", "fukami scores 2\n", false},
        {"a second byte order mark", "\xef\xbb\xbf\xef\xbb\xbf" + version + "\n", false},
        {"the version line run into the next", version + " normal\n", false},
        {"an entry first", normalLine + version + "\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same two good entries follow every start, so only the start decides whether they are
        // read.
        const ScoresRead read = parseScores(c.start + normalLine + easyLine);
        EXPECT_EQ(read.otherVersion, !c.read);
        EXPECT_EQ(read.runs.of(Mode::normal).size(), c.read ? 1u : 0u);
        // Holds for the refused starts too: the entries of another version are not counted as
        // unreadable lines.
        EXPECT_EQ(read.unreadableLines, 0);
    }
    // A text with comments but no version line counts as another version, while an entirely empty
    // one does not, as there is nothing in it to keep.
    const ScoresRead commentsAlone = parseScores("# nothing yet\n\n");
    EXPECT_TRUE(commentsAlone.otherVersion) << "comments alone are set aside, not written over";
    EXPECT_FALSE(parseScores("").otherVersion);
}

// Gives the on-disk tests a scratch folder and the path of a scores.txt in it, which does not
// exist until a test writes it.
class ScoresFileOnDiskTest : public ::testing::Test {
protected:
    // Reads in binary mode so that the comparison is byte for byte. A file that can't be opened
    // comes back as an empty string.
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Must stay declared before path_, which is initialised from it; members are built in order of
    // declaration.
    const testsupport::ScratchFolder folder_{"scores-file"};
    const std::string path_ = (folder_.path() / "scores.txt").string();
};

TEST_F(ScoresFileOnDiskTest, NoFileIsNoRunsAndNoWarning) {
    std::ostringstream warnings;
    const ScoresRead read = loadScores(path_, warnings);
    EXPECT_TRUE(read.runs.of(Mode::normal).empty());
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(ScoresFileOnDiskTest, UnreadableLinesCostOneWarningLine) {
    std::ofstream(path_) << header << normalLine << "normal 18\n" << "x\n" << easyLine;
    std::ostringstream warnings;
    const ScoresRead read = loadScores(path_, warnings);
    EXPECT_EQ(read.runs.of(Mode::normal).size(), 1u);
    EXPECT_EQ(read.runs.of(Mode::easy).size(), 1u);
    EXPECT_EQ(warnings.str(), "fukami: warning: " + path_ + ": 2 lines can't be read (the first is line 3) and are left out\n");
}

TEST_F(ScoresFileOnDiskTest, AFileOfAnotherVersionIsKeptAsideBeforeItIsReplaced) {
    const std::string future = "fukami scores 2\nsomething new\n";
    std::ofstream(path_) << future;
    std::ostringstream warnings;
    // Named loaded because a local called read would hide the fixture's read(), which is needed
    // below.
    const ScoresRead loaded = loadScores(path_, warnings);
    EXPECT_TRUE(loaded.otherVersion);
    const std::string said = warnings.str();
    EXPECT_NE(said.find("is not read"), std::string::npos) << said;
    // One newline in all means the whole warning is a single line.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    BestRuns runs;
    runs.of(Mode::normal).push_back({10, 1, false, "2026-12-15 06:58:12", 60, ""});
    // Passing the flag on is what makes the save keep the old file; the text is then expected
    // unchanged under ".unread" and the new table under the usual name.
    saveScores(path_, runs, loaded.otherVersion);
    EXPECT_EQ(read(path_ + ".unread"), future);
    EXPECT_EQ(read(path_), formatScores(runs));
}

// Each table of another version is kept under a name of its own: the earlier ones are never
// written over, and the warning names where this one goes.
TEST_F(ScoresFileOnDiskTest, EveryTableSetAsideKeepsAName) {
    BestRuns runs;
    runs.of(Mode::normal).push_back({10, 1, false, "2026-12-15 06:58:12", 60, ""});
    // Occupies one of the numbered names in advance, so the third table has to skip from
    // ".unread.2" to ".unread.4".
    std::ofstream(path_ + ".unread.3") << "the player's own file\n";
    const std::string expected[] = {path_ + ".unread", path_ + ".unread.2", path_ + ".unread.4"};
    // Rounds 0, 1 and 2 write versions 2, 3 and 4, so each set-aside file can be told apart by its
    // content. Each round overwrites the table the previous save left.
    for (int i = 0; i < 3; ++i) {
        const std::string content = "fukami scores " + std::to_string(i + 2) + "\n";
        std::ofstream(path_) << content;
        std::ostringstream warnings;
        const ScoresRead loaded = loadScores(path_, warnings);
        EXPECT_NE(warnings.str().find("is kept as " + expected[i] + " when"), std::string::npos) << warnings.str();
        EXPECT_NE(warnings.str().find("(its first line is \"fukami scores " + std::to_string(i + 2) + "\")"),
                  std::string::npos)
            << warnings.str();
        saveScores(path_, runs, loaded.otherVersion);
        EXPECT_EQ(read(expected[i]), content);
        EXPECT_EQ(read(path_), formatScores(runs));
    }
    // Looked at again after the last round, because a later save could have overwritten a name
    // that was right when first checked.
    EXPECT_EQ(read(path_ + ".unread"), "fukami scores 2\n");
    EXPECT_EQ(read(path_ + ".unread.3"), "the player's own file\n");
}

// A scores.txt that can't be read is refused whole in one line and marked so, never thrown.
TEST_F(ScoresFileOnDiskTest, AFileThatCantBeReadIsRefusedInOneLine) {
    for (const testsupport::HostileFile& hostile : testsupport::hostileFiles()) {
        SCOPED_TRACE(hostile.name);
        // With effective user id 0, the cases that have this flag unset are passed over, and the
        // loop goes on with the others.
        if (!hostile.readableByRoot && geteuid() == 0) continue;
        // remove_all clears whatever the previous case left at the path, even a folder with
        // contents, and does not mind finding nothing.
        fs::remove_all(path_);
        // The size handed over is 4 MiB, 4194304 bytes.
        hostile.make(path_, std::size_t{4} << 20);
        std::ostringstream warnings;
        const ScoresRead read = loadScores(path_, warnings);
        EXPECT_TRUE(read.refused);
        EXPECT_TRUE(read.runs.of(Mode::normal).empty());
        const std::string said = warnings.str();
        // rfind with position 0 can match only at the very start, so this tests that the warning
        // begins with the prefix.
        EXPECT_EQ(said.rfind("fukami: warning: " + path_ + ": ", 0), 0u) << said;
        EXPECT_NE(said.find(hostile.said), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

}  // namespace
