// Keeping best runs on disk: the recording beside the table, and what a full table lets go.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <sstream>
#include <set>
#include <string>
#include <thread>

#include "app/bestruns/keepbest.hpp"
#include "app/replays/replayfolder.hpp"
#include "app/bestruns/scoresfile.hpp"
#include "support/hostile_files.hpp"
#include "support/scratch_folder.hpp"

namespace {

using namespace app;
using namespace app::bestruns;
using namespace app::replays;
namespace fs = std::filesystem;

// Runs keepBestRun against real files in a scratch folder and checks that the table and the
// recordings beside it agree afterwards. A test hands in a run and the bytes of its recording,
// gets back the place taken or nothing, then reads the table from disk again and follows its
// entries to their files. Later tests block the recordings folder, the table or both, and the last
// two put the lock to work, between two processes and against a holder that is slow to let go.
class KeepBestTest : public ::testing::Test {
protected:
    // Floor and time are the same unless a test says otherwise, so the score alone decides the
    // rank. The recording's name is left empty, as keepBestRun fills it in.
    BestRun run(std::int32_t score, std::int32_t floor = 2) const {
        return BestRun{score, floor, false, "2026-12-15 06:58:12", 600, {}};
    }

    // Loads the file afresh on each call, so a test sees what reached the disk.
    BestRuns table() const {
        std::ostringstream warnings;
        return loadScores(files_.scores, warnings).runs;
    }

    // Only the last byte differs between images, enough to tell by content whose recording a file
    // holds.
    std::vector<std::uint8_t> image(char mark) const { return {'F', 'K', 'R', 'P', static_cast<std::uint8_t>(mark)}; }

    // A file that can't be opened reads as an empty string.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The three are initialised in this order and each path is built from the one before, so they
    // can't be reordered.
    const testsupport::ScratchFolder folder_{"keep-best"};
    const fs::path replays_ = folder_.path() / "replays";
    const BestRunFiles files_ = bestRunFiles((folder_.path() / "scores.txt").string(), replays_.string());
};

TEST_F(KeepBestTest, ARunEntersWithItsRecordingInItsModesTable) {
    EXPECT_EQ(keepBestRun(files_, Mode::easy, run(300), image('a')), 0);
    EXPECT_EQ(keepBestRun(files_, Mode::easy, run(500), image('b')), 0);
    // 400 goes between 500 and 300, which makes the order of images b, c, a.
    EXPECT_EQ(keepBestRun(files_, Mode::easy, run(400), image('c')), 1);
    const BestRuns runs = table();
    EXPECT_TRUE(runs.of(Mode::normal).empty());
    ASSERT_EQ(runs.of(Mode::easy).size(), 3u);
    EXPECT_EQ(runs.of(Mode::easy)[0].recording, "easy-20261215-065812-B2F-500.rep");
    // The contents must follow their runs: image a entered at place 0 and was moved down twice.
    EXPECT_EQ(read(recordingPath(files_, runs.of(Mode::easy)[1])), "FKRPc");
    EXPECT_EQ(read(recordingPath(files_, runs.of(Mode::easy)[2])), "FKRPa");
    EXPECT_EQ(fs::path(recordingPath(files_, runs.of(Mode::easy)[0])).parent_path(), replays_ / "best");
}

TEST_F(KeepBestTest, ARunPushedOutTakesItsRecordingAndOneThatDoesntRankLeavesNothing) {
    // Scores 10 to 100 fill the table. ASSERT_TRUE asks only whether a place was given, so place 0
    // passes.
    for (int i = 1; i <= entriesPerMode; ++i) ASSERT_TRUE(keepBestRun(files_, Mode::normal, run(i * 10), image('0' + i)));
    // Taken now, because the entry that names this file is gone once the run is pushed out.
    const std::string lowest = recordingPath(files_, table().of(Mode::normal).back());
    ASSERT_TRUE(fs::exists(lowest));

    EXPECT_EQ(keepBestRun(files_, Mode::normal, run(5), image('x')), std::nullopt);
    EXPECT_EQ(std::distance(fs::directory_iterator(files_.recordings), fs::directory_iterator()), entriesPerMode);

    // 100, 90, 80, 70 and 60 stay above 55, hence place 5; the run with 10 drops out and 20
    // becomes the last.
    EXPECT_EQ(keepBestRun(files_, Mode::normal, run(55), image('y')), 5);
    EXPECT_FALSE(fs::exists(lowest)) << "the tenth's recording went with it";
    EXPECT_EQ(std::distance(fs::directory_iterator(files_.recordings), fs::directory_iterator()), entriesPerMode);
    EXPECT_EQ(table().of(Mode::normal).back().score, 20);
}

TEST_F(KeepBestTest, TheReplayFoldersPruningLeavesBestRunsAlone) {
    ASSERT_TRUE(keepBestRun(files_, Mode::normal, run(10), image('b')));
    // A best run's recording named like a dated one, as a player might copy one in.
    fs::copy_file(recordingPath(files_, table().of(Mode::normal)[0]), fs::path(files_.recordings) / "20000101-000000-B1F-0.rep");
    // Five more than the folder keeps, so pruning has something to remove while the best runs lie
    // in a folder inside it.
    for (int i = 0; i < keptReplays + 5; ++i) keepReplay(replays_.string(), image('d'), 1, i);
    EXPECT_TRUE(fs::exists(recordingPath(files_, table().of(Mode::normal)[0])));
    EXPECT_TRUE(fs::exists(fs::path(files_.recordings) / "20000101-000000-B1F-0.rep"));
}

TEST_F(KeepBestTest, AnEntryWhoseRecordingCantBeWrittenEntersWithoutOne) {
    fs::create_directories(replays_);
    // A regular file under this name keeps a folder from being made there. The stream is a
    // temporary, closed at the end of the statement.
    std::ofstream(files_.recordings) << "a file where the folder would be";
    testing::internal::CaptureStderr();
    EXPECT_EQ(keepBestRun(files_, Mode::endless, run(10), image('e')), 0);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("without its recording"), std::string::npos) << warnings;
    ASSERT_EQ(table().of(Mode::endless).size(), 1u);
    EXPECT_EQ(recordingPath(files_, table().of(Mode::endless)[0]), "");
}

TEST_F(KeepBestTest, ATableThatCantBeWrittenChangesNothing) {
    ASSERT_TRUE(keepBestRun(files_, Mode::normal, run(10), image('a')));
    const std::string before = read(files_.scores);
    fs::permissions(files_.scores, fs::perms::owner_read);
    testing::internal::CaptureStderr();
    const std::optional<int> place = keepBestRun(files_, Mode::normal, run(20), image('b'));
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(place, std::nullopt);
    EXPECT_NE(warnings.find("was not kept"), std::string::npos) << warnings;
    EXPECT_EQ(read(files_.scores), before);
    // The refused run must not leave its recording behind either.
    EXPECT_EQ(std::distance(fs::directory_iterator(files_.recordings), fs::directory_iterator()), 1);
}

// On a full disk both the recording and the table fail: one line, the one saying what is lost.
TEST_F(KeepBestTest, ARunLostWithItsRecordingCostsOneLine) {
    fs::create_directories(replays_);
    std::ofstream(files_.recordings) << "a file where the folder would be";
    // The folder "gone" is never made, so the table can't be written, while the recordings path is
    // blocked as well.
    const BestRunFiles nowhere{(folder_.path() / "gone/scores.txt").string(), files_.recordings};
    testing::internal::CaptureStderr();
    EXPECT_EQ(keepBestRun(nowhere, Mode::normal, run(10), image('a')), std::nullopt);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("the best run was not kept"), std::string::npos) << warnings;
}

// A scores.txt the program can't read is no table to replace: it stays, and so does the folder.
TEST_F(KeepBestTest, ATableThatCantBeReadIsLeftAsItIs) {
    for (const testsupport::HostileFile& hostile : testsupport::hostileFiles()) {
        SCOPED_TRACE(hostile.name);
        // Root passes permission checks, so a file that is unreadable only by its permissions
        // would prove nothing.
        if (!hostile.readableByRoot && geteuid() == 0) continue;
        fs::remove_all(files_.scores);
        fs::remove_all(replays_);
        hostile.make(files_.scores, std::size_t{4} << 20);
        // symlink_status looks at the entry itself and not at what it points to, so a link
        // replaced by a regular file would show.
        const fs::file_type type = fs::symlink_status(files_.scores).type();
        testing::internal::CaptureStderr();
        EXPECT_EQ(keepBestRun(files_, Mode::normal, run(10), image('a')), std::nullopt);
        // The text isn't checked, but the capture has to end before the next round starts another.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(fs::symlink_status(files_.scores).type(), type);
        EXPECT_FALSE(fs::exists(files_.recordings)) << "no recording without a table to name it";
    }
}

// Runs two processes through keepBestRun at one instant: each a run of its own score.
void keepAtOnce(const BestRunFiles& files, const std::chrono::steady_clock::time_point start, const int scoreA,
                const int scoreB) {
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            // Both children are forked ahead of the shared start time and sleep until it, so their
            // calls overlap.
            std::this_thread::sleep_until(start);
            const BestRun run{i == 0 ? scoreA : scoreB, 2, false, "2026-12-15 06:58:12", 600, {}};
            const bool kept = keepBestRun(files, Mode::normal, run, {'F', 'K', 'R', 'P', static_cast<std::uint8_t>(i)}).has_value();
            // _exit ends the child here without running destructors, so it neither goes on with
            // the test nor removes the parent's scratch folder.
            _exit(kept ? 0 : 1);
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run entered";
    }
}

// Two copies of the game ending games at the same moment, again and again (a bounded number of
// times, and no longer than a bounded time): every run is in the table with its recording, and no
// recording is left that the table doesn't name.
TEST_F(KeepBestTest, TwoCopiesEndingAtOnceKeepBothRuns) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    int rounds = 0;
    for (; rounds < 40 && Clock::now() < deadline; ++rounds) {
        SCOPED_TRACE("round " + std::to_string(rounds));
        // Six runs there already, as a table that has been played a while.
        fs::remove_all(replays_);
        fs::remove_all(files_.scores);
        for (int i = 1; i <= 6; ++i) ASSERT_TRUE(keepBestRun(files_, Mode::normal, run(i * 100), image('0')));
        keepAtOnce(files_, Clock::now() + std::chrono::milliseconds(30), 1000 + rounds, 2000 + rounds);
        const BestRuns runs = table();
        const BestRunTable& normal = runs.of(Mode::normal);
        // Six runs and two new ones stay below the limit, so nothing is pushed out; if one process
        // overwrote the other's table, there would be seven.
        ASSERT_EQ(normal.size(), 8u) << read(files_.scores);
        // The scores differ, so the order is the same whichever process got the lock first.
        EXPECT_EQ(normal[0].score, 2000 + rounds);
        EXPECT_EQ(normal[1].score, 1000 + rounds);
        std::set<std::string> named;
        for (const BestRun& entry : normal) {
            EXPECT_TRUE(fs::exists(recordingPath(files_, entry))) << entry.recording;
            named.insert(entry.recording);
        }
        // The loop above checked that each entry has its file; this one checks that each file has
        // its entry.
        for (const auto& file : fs::directory_iterator(files_.recordings)) {
            EXPECT_EQ(named.count(file.path().filename().string()), 1u) << "orphaned: " << file.path();
        }
        // An EXPECT doesn't leave the test, and an ASSERT in keepAtOnce leaves only that function,
        // so the rounds are stopped here.
        if (HasFailure()) break;
    }
    std::cout << rounds << " rounds" << std::endl;
    EXPECT_GE(rounds, 5);
}

// A copy holding the lock for longer than a second is waited for: the run enters after it, with
// one line while it waits.
TEST_F(KeepBestTest, ARunWaitsForTheLockAndEnters) {
    ASSERT_TRUE(keepBestRun(files_, Mode::normal, run(10), image('a')));
    // Opened without O_CREAT: the lock file must already be there from the call above.
    const int lock = open((files_.scores + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    // flock belongs to the open file, not the process, so it also holds off keepBestRun in this
    // same process when that opens the file itself.
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    std::thread release([lock] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        // Closing the only descriptor releases the lock, half a second after the wait has become
        // long enough for the warning.
        close(lock);
    });
    testing::internal::CaptureStderr();
    EXPECT_EQ(keepBestRun(files_, Mode::normal, run(20), image('b')), 0);
    const std::string warnings = testing::internal::GetCapturedStderr();
    // The thread must be joined before it goes out of scope, or the program is terminated.
    release.join();
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("for more than a second"), std::string::npos) << warnings;
    EXPECT_EQ(table().of(Mode::normal).size(), 2u);
}

}  // namespace
