// The assists read from settings.txt at start-up and written back, merged, when one changes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/player/assistsettings.hpp"
#include "quillon/shell/settings.hpp"
#include "support/scratch_folder.hpp"

namespace {

using quillon::shell::Settings;
using quillon::sortie::Assists;
using quillon::sortie::assists;

// Writes a settings.txt, loads it and compares the process-wide assists with what the text asks
// for, or the file with what a change should leave in it. load() has to run Settings::load before
// loadAssists, which takes no path and works from the settings already loaded. Since assists is
// shared by all tests, TearDown puts it back to its defaults.
class AssistSettings : public ::testing::Test {
protected:
    void TearDown() override { assists = Assists{}; }

    void load(const std::string& text) {
        std::ofstream(file_) << text;
        Settings::load(file_.string());
        app::player::loadAssists();
    }
    std::string written() const {
        std::ifstream in(file_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testsupport::ScratchFolder folder_{"assist-settings"};
    // Built from folder_, so it has to be declared after it.
    std::filesystem::path file_ = folder_.path() / "settings.txt";
};

TEST_F(AssistSettings, EachKeySetsItsAssistAndAMissingOneIsOff) {
    struct Case {
        const char* text;
        Assists expected;
    };
    // The braces fill Assists in member order, so reordering its members would change what these
    // rows mean.
    const Case cases[] = {
        {"", {false, false, false, false}},
        {"assist.arrival_grace = on\n", {true, false, false, false}},
        {"assist.boss_marker = on\nassist.stairs_beacon = on\n", {false, true, true, false}},
        {"assist.player_in_view = on\nassist.arrival_grace = off\n", {false, false, false, true}},
        {"assist.arrival_grace = on\nassist.boss_marker = on\nassist.stairs_beacon = on\nassist.player_in_view = on\n",
         {true, true, true, true}},
    };
    for (const Case& c : cases) {
        assists = {true, true, true, true};  // a previous run's choices do not leak into this one
        load(c.text);
        EXPECT_EQ(assists.arrivalGrace, c.expected.arrivalGrace) << c.text;
        EXPECT_EQ(assists.bossMarker, c.expected.bossMarker) << c.text;
        EXPECT_EQ(assists.stairsBeacon, c.expected.stairsBeacon) << c.text;
        EXPECT_EQ(assists.playerInView, c.expected.playerInView) << c.text;
    }
}

TEST_F(AssistSettings, TurningOneOnWritesOnlyItsLine) {
    load("# mine\nmute = on\nassist.boss_marker = off\n");
    // The pointer to member picks the assist to change.
    app::player::setAssist(&Assists::bossMarker, true);
    app::player::setAssist(&Assists::arrivalGrace, true);
    EXPECT_TRUE(assists.bossMarker);
    EXPECT_TRUE(assists.arrivalGrace);
    // The existing boss_marker line changes in place, the missing arrival_grace line is added at
    // the end, and the comment and mute stay. The two assists never touched get no line.
    EXPECT_EQ(written(), "# mine\nmute = on\nassist.boss_marker = on\nassist.arrival_grace = on\n");
}

}  // namespace
