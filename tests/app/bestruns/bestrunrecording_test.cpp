// Games played enter their mode's best runs when they end, the end screen says so, and a game
// watched from a recording never enters.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/bestruns/keepbest.hpp"
#include "app/replays/replaysession.hpp"
#include "app/bestruns/scoresfile.hpp"
#include "quillon/replay/replayfile.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/system/variables.hpp"
#include "support/connected_game.hpp"
#include "support/scenarios.hpp"

namespace {

using namespace quillon::sortie;
using namespace app;
using namespace app::bestruns;
using namespace app::replays;
namespace fs = std::filesystem;

class BestRunRecordingTest : public testsupport::ConnectedGameTest {
protected:
    void SetUp() override {
        ConnectedGameTest::SetUp();
        quillon::defaultGenerator().seed(8);
        recordGames("replays");
        enableBestRuns(files_);
    }
    void TearDown() override {
        fs::remove_all("replays");
        fs::remove("scores.txt");
        ConnectedGameTest::TearDown();
    }

    BestRunTable normalTable() const {
        std::ostringstream warnings;
        return loadScores(files_.scores, warnings).runs.of(Mode::normal);
    }

    bool newBestShown() const {
        const quillon::system::Actor& mark = quillon::system::variables.actor[slot::newBestMark];
        return !mark.died && mark.visible;
    }

    // Random play until the game is over, then on through the end screen's Esc.
    void playToTheEnd(testsupport::RandomPlayer& player, bool& shownAtEnd) {
        for (int i = 0; !gameOver(game); ++i) {
            ASSERT_LT(i, 100000) << "the game never ended";
            player.step(game, input);
        }
        player.step(game, input);
        shownAtEnd = newBestShown();
        for (int i = 0; game.frame != 0; ++i) {
            ASSERT_LT(i, 1000) << "the end screen was never left";
            player.step(game, input);
        }
    }

    const BestRunFiles files_ = bestRunFiles("scores.txt", "replays");
};

TEST_F(BestRunRecordingTest, ALostAndAnAbandonedGameEnterInOrderAndAWatchedOneNever) {
    // Never toggles easy mode in its first two games.
    testsupport::RandomPlayer player(3, 300);
    bool shown = false;
    playToTheEnd(player, shown);
    EXPECT_TRUE(shown) << "the first run is the best so far";
    input.run(game);
    EXPECT_FALSE(newBestShown()) << "gone with the end screen";
    ASSERT_EQ(normalTable().size(), 1u);
    const BestRun first = normalTable()[0];
    EXPECT_FALSE(first.cleared);
    EXPECT_GT(first.floor, 0);

    // The second game goes down one floor and is abandoned from the pause screen's T.
    ASSERT_TRUE(testsupport::takeStairs(game, input));
    input.run(game, 10);
    abandonGame(game);
    const BestRunTable table = normalTable();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].score, first.score) << "the first scored more than a floor's walk";
    EXPECT_EQ(table[1].floor, 1);
    EXPECT_FALSE(ranksAbove(table[1], table[0]));
    for (const BestRun& run : table) EXPECT_TRUE(fs::is_regular_file(recordingPath(files_, run))) << run.recording;

    // Watched to its end: the game is the same, but never a new run.
    const std::string best = recordingPath(files_, table[0]);
    playRecording(quillon::replay::readReplay(best, controls::recorded), false, "replays");
    for (int i = 0; playingRecording(); ++i) {
        ASSERT_LT(i, 100000) << "the recording never ended";
        input.run(game);
    }
    EXPECT_EQ(normalTable().size(), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(files_.recordings), fs::directory_iterator()), 2);
}

}  // namespace
