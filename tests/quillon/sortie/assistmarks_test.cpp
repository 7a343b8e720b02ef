// The cosmetic assists' marks: the boss marker follows the shoggoth and counts its hit points, the
// stairs beacon pulses and points at covered stairs; with the assists off, nothing of them shows.
#include <gtest/gtest.h>

#include "quillon/sortie/assists.hpp"
#include "quillon/sortie/bossmarker.hpp"
#include "quillon/sortie/stairsbeacon.hpp"
#include "support/unit_world.hpp"

namespace {

using namespace quillon::sortie;
using quillon::system::Actor;
using quillon::system::variables;

class AssistMarks : public behaviourtest::UnitWorld {
protected:
    // The assists object is shared by all tests in the program, so an assist left on here would
    // change the marks seen by later tests.
    void TearDown() override { assists = Assists{}; }
    static const Actor& actor(int number) { return variables.actor[number]; }
    // An actor counts as shown only if it both exists and is visible, so removing a mark and
    // hiding it pass alike.
    static bool shown(int number) { return !actor(number).died && actor(number).visible; }
    static int visiblePips() {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += shown(slot::bossPip + i);
        return n;
    }
};

TEST_F(AssistMarks, TheBossMarkerRingsTheShoggothAndShowsItsHitPoints) {
    const int boss = place(Type::shoggoth, 40, -20);
    // Age 0: placed on a frozen floor, hit points not yet set.
    struct Case { bool on; int age; double hitPoints; bool ring; int pips; };
    // The second row has 0 hit points at age 0 and still expects three pips, so a boss that has
    // not had its first update must show full strength. The last three rows reuse the same boss
    // and count down 3, 2, 1, which checks that pips lit by an earlier row go out again.
    const Case cases[] = {{false, 1, 3, false, 0}, {true, 0, 0, true, 3}, {true, 1, 3, true, 3},
                          {true, 5, 2, true, 2}, {true, 9, 1, true, 1}};
    for (const Case& c : cases) {
        assists.bossMarker = c.on;
        unit(boss).age = c.age;
        unit(boss).param[0] = c.hitPoints;
        bossMarkerStep(game());
        EXPECT_EQ(shown(slot::bossRing), c.ring) << c.on << " " << c.hitPoints;
        EXPECT_EQ(visiblePips(), c.pips) << c.on << " " << c.hitPoints;
    }
    EXPECT_EQ(actor(slot::bossRing).position.x, 40);
    // The ring sits 8 higher in y than the unit's own position: -20 + 8 = -12.
    EXPECT_EQ(actor(slot::bossRing).position.y, -12);  // round the sprite standing at y -20
    // The assist is still on from the last row, so it is the boss's death alone that must clear
    // the ring and pips.
    unit(boss).alive = false;
    bossMarkerStep(game());
    EXPECT_FALSE(shown(slot::bossRing));
    EXPECT_EQ(visiblePips(), 0);
}

TEST_F(AssistMarks, TheBossBannerShowsForTwoSecondsAsFloorTenStarts) {
    struct Case { bool on; int floor; int sinceStart; bool shown; };
    const Case cases[] = {{true, 10, 1, true}, {true, 10, 120, true}, {true, 10, 121, false},
                          {true, 9, 1, false}, {false, 10, 1, false}};
    for (const Case& c : cases) {
        assists.bossMarker = c.on;
        game().floor = c.floor;
        // The start frame is set back from the current frame, so sinceStart is the floor's age:
        // 120 is the last age with the banner, 121 the first without.
        setCommon(CommonSlot::floorStartFrame, game().frame - c.sinceStart);
        bossMarkerStep(game());
        EXPECT_EQ(shown(slot::bossBanner), c.shown) << c.on << " floor " << c.floor << " +" << c.sinceStart;
    }
}

TEST_F(AssistMarks, TheStairsBeaconPulsesAndPointsDownAtCoveredStairs) {
    game().stairs = {100, -100};
    stairsBeaconStep(game());
    EXPECT_EQ(actor(slot::stairs).scale.x, 16) << "off: the designed stairs";
    EXPECT_FALSE(shown(slot::stairsArrow));

    assists.stairsBeacon = true;
    // Both start outside the expected range, so the first sample replaces them.
    double smallest = 100, largest = 0;
    for (int i = 0; i < 40; ++i) {
        update();
        stairsBeaconStep(game());
        smallest = std::min(smallest, actor(slot::stairs).scale.x);
        largest = std::max(largest, actor(slot::stairs).scale.x);
    }
    EXPECT_GE(smallest, 16);
    EXPECT_GT(largest, 19);
    EXPECT_FALSE(shown(slot::stairsArrow)) << "in plain view";

    // The ghoul stands 4 and 6 units from the stairs, near enough to cover them. The arrow is then
    // expected at x 420, the stairs' 100 plus 320, whereas the boss ring keeps the world x
    // unchanged.
    place(Type::ghoul, 104, -106);
    stairsBeaconStep(game());
    const Actor& arrow = actor(slot::stairsArrow);
    EXPECT_TRUE(shown(slot::stairsArrow));
    EXPECT_EQ(arrow.position.x, 420);
    EXPECT_GT(arrow.position.y, 140);
    EXPECT_EQ(arrow.roll.z, 180) << "pointing down at them";

    // The assist is on and the ghoul still there, yet the arrow must go and the scale return to
    // 16.
    game().stairs.x = -1000;  // the last floor has none
    stairsBeaconStep(game());
    EXPECT_FALSE(shown(slot::stairsArrow));
    EXPECT_EQ(actor(slot::stairs).scale.x, 16);
}

}  // namespace
