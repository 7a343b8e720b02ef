// Keeping best runs on disk: the recording beside the table, and what a full table lets go.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/bestruns/keepbest.hpp"
#include "app/replays/replayfolder.hpp"
#include "app/bestruns/scoresfile.hpp"
#include "support/scratch_folder.hpp"

namespace {

using namespace app;
using namespace app::bestruns;
using namespace app::replays;
namespace fs = std::filesystem;

class KeepBestTest : public ::testing::Test {
protected:
    BestRun run(std::int32_t score, std::int32_t floor = 2) const {
        return BestRun{score, floor, false, "2026-12-15 06:58:12", 600, {}};
    }

    BestRuns table() const {
        std::ostringstream warnings;
        return loadScores(files_.scores, warnings).runs;
    }

    std::vector<std::uint8_t> image(char mark) const { return {'F', 'K', 'R', 'P', static_cast<std::uint8_t>(mark)}; }

    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    const testsupport::ScratchFolder folder_{"keep-best"};
    const fs::path replays_ = folder_.path() / "replays";
    const BestRunFiles files_ = bestRunFiles((folder_.path() / "scores.txt").string(), replays_.string());
};

TEST_F(KeepBestTest, ARunEntersWithItsRecordingInItsModesTable) {
    EXPECT_EQ(keepBestRun(files_, Mode::easy, run(300), image('a')), 0);
    EXPECT_EQ(keepBestRun(files_, Mode::easy, run(500), image('b')), 0);
    EXPECT_EQ(keepBestRun(files_, Mode::easy, run(400), image('c')), 1);
    const BestRuns runs = table();
    EXPECT_TRUE(runs.of(Mode::normal).empty());
    ASSERT_EQ(runs.of(Mode::easy).size(), 3u);
    EXPECT_EQ(runs.of(Mode::easy)[0].recording, "easy-20261215-065812-B2F-500.rep");
    EXPECT_EQ(read(recordingPath(files_, runs.of(Mode::easy)[1])), "FKRPc");
    EXPECT_EQ(read(recordingPath(files_, runs.of(Mode::easy)[2])), "FKRPa");
    EXPECT_EQ(fs::path(recordingPath(files_, runs.of(Mode::easy)[0])).parent_path(), replays_ / "best");
}

TEST_F(KeepBestTest, ARunPushedOutTakesItsRecordingAndOneThatDoesntRankLeavesNothing) {
    for (int i = 1; i <= entriesPerMode; ++i) ASSERT_TRUE(keepBestRun(files_, Mode::normal, run(i * 10), image('0' + i)));
    const std::string lowest = recordingPath(files_, table().of(Mode::normal).back());
    ASSERT_TRUE(fs::exists(lowest));

    EXPECT_EQ(keepBestRun(files_, Mode::normal, run(5), image('x')), std::nullopt);
    EXPECT_EQ(std::distance(fs::directory_iterator(files_.recordings), fs::directory_iterator()), entriesPerMode);

    EXPECT_EQ(keepBestRun(files_, Mode::normal, run(55), image('y')), 5);
    EXPECT_FALSE(fs::exists(lowest)) << "the tenth's recording went with it";
    EXPECT_EQ(std::distance(fs::directory_iterator(files_.recordings), fs::directory_iterator()), entriesPerMode);
    EXPECT_EQ(table().of(Mode::normal).back().score, 20);
}

TEST_F(KeepBestTest, TheReplayFoldersPruningLeavesBestRunsAlone) {
    ASSERT_TRUE(keepBestRun(files_, Mode::normal, run(10), image('b')));
    // A best run's recording named like a dated one, as a player might copy one in.
    fs::copy_file(recordingPath(files_, table().of(Mode::normal)[0]), fs::path(files_.recordings) / "20000101-000000-B1F-0.rep");
    for (int i = 0; i < keptReplays + 5; ++i) keepReplay(replays_.string(), image('d'), 1, i);
    EXPECT_TRUE(fs::exists(recordingPath(files_, table().of(Mode::normal)[0])));
    EXPECT_TRUE(fs::exists(fs::path(files_.recordings) / "20000101-000000-B1F-0.rep"));
}

TEST_F(KeepBestTest, AnEntryWhoseRecordingCantBeWrittenEntersWithoutOne) {
    fs::create_directories(replays_);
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
    EXPECT_EQ(std::distance(fs::directory_iterator(files_.recordings), fs::directory_iterator()), 1);
}

}  // namespace
