// The game's controls table: it agrees with the recording's input table, its pad part with the pad's
// actions, and the pad's stairs button records the same click on the stairs that the mouse makes.
#include "quillon/sortie/controls.hpp"

#include <SDL/SDL_mouse.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>

#include "app/connect.hpp"
#include "quillon/cursor.hpp"
#include "quillon/input/inputsources.hpp"
#include "quillon/sortie/field.hpp"
#include "quillon/sortie/flow.hpp"
#include "support/game_fixture.hpp"

namespace {

using namespace quillon::sortie;
using quillon::input::Gamepad;
using quillon::input::InputRecord;
using quillon::input::InputSource;
using quillon::input::InputSources;
using quillon::input::Press;

bool isRecorded(const InputSource& source) {
    const InputSource* const end = controls::recordedSources + controls::recorded.count;
    return std::find(controls::recordedSources, end, source) != end;
}

TEST(Controls, TheRecordingHoldsTheGamesControlsInTheOrderRecordingsWereMadeWith) {
    // Recordings on disk name their keys by table position: this order is theirs.
    const InputSource order[] = {controls::walkUp, controls::walkLeft, controls::walkDown, controls::walkRight,
                                 controls::back, controls::easy, controls::endless, controls::shoot, controls::special};
    ASSERT_EQ(controls::recorded.count, static_cast<int>(std::size(order)));
    EXPECT_TRUE(std::equal(std::begin(order), std::end(order), controls::recordedSources));
    EXPECT_TRUE(isRecorded(controls::takeStairs));
    // The shell's keys work the same while a recording is watched, so none is in it.
    for (const InputSource& shellKey : {controls::pause, controls::toTitle, controls::quit, controls::mute, controls::bestRuns}) {
        EXPECT_FALSE(isRecorded(shellKey)) << shellKey.code;
    }
}

TEST(Controls, WhatThePadAndTheArrowKeysPressIsRecordedOrTheShells) {
    std::set<std::pair<int, int>> targets;
    for (const Press& press : controls::presses) {
        const InputSource& t = press.target;
        targets.insert({static_cast<int>(t.kind), t.code});
        // Anything else would reach the game live but not in its recording, and a replay would part;
        // the pause, the options screen and the best-runs table are around the game, which never
        // reads their keys.
        EXPECT_TRUE(isRecorded(t) || t == controls::pause || t == controls::options || t == controls::choose ||
                    t == controls::bestRuns)
            << "press of " << press.code;
    }
    // A key the player bound presses its action's key or button: the same rule.
    for (const auto& action : controls::keyActions) {
        const InputSource& t = action.source;
        targets.insert({static_cast<int>(t.kind), t.code});
        EXPECT_TRUE(isRecorded(t) || t == controls::pause || t == controls::mute)
            << action.name;
    }
    EXPECT_LE(targets.size(), static_cast<std::size_t>(InputSources::targetCapacity));
}

TEST(Controls, EveryPadActionIsUsedAsItIsRead) {
    std::set<std::string_view> names;
    bool used[controls::pad::count] = {};
    used[controls::pad::aimX] = used[controls::pad::aimY] = true;
    EXPECT_EQ(controls::padActions[controls::pad::aimX].reading, Gamepad::Reading::position);
    EXPECT_EQ(controls::padActions[controls::pad::aimY].reading, Gamepad::Reading::position);
    for (const Press& press : controls::presses) {
        if (press.by == Press::By::key || press.by == Press::By::hat) continue;
        const bool stick = press.by == Press::By::stickLow || press.by == Press::By::stickHigh;
        ASSERT_LT(press.code, controls::pad::count);
        EXPECT_EQ(controls::padActions[press.code].reading, stick ? Gamepad::Reading::position : Gamepad::Reading::held)
            << controls::padActions[press.code].name;
        used[press.code] = true;
    }
    for (int a = 0; a < controls::pad::count; ++a) {
        EXPECT_TRUE(used[a]) << controls::padActions[a].name;
        EXPECT_TRUE(names.insert(controls::padActions[a].name).second) << controls::padActions[a].name;
    }
}

// The pad's south button through the input sources as the program connects them, then the game.
class PadStairs : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        app::giveControls();
        InputSources::reset();
    }
    void TearDown() override {
        pressSouthButton(false);
        InputSources::reset();
        GameTest::TearDown();
    }
    static void pressSouthButton(bool down) {
        SDL_Event event{};
        event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        event.jbutton.button = static_cast<Uint8>(controls::padActions[controls::pad::stairs].first.index);
        event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        InputSources::handleEvent(event);
    }
    // One frame as the loop runs it: the sources after the sample, then the game; what the recording
    // holds of it.
    InputRecord frame() {
        input.nextFrame();
        InputSources::apply();
        const InputRecord recorded = quillon::input::captureInput(controls::recorded);
        updateGame(game);
        return recorded;
    }
};

TEST_F(PadStairs, ClicksTheStairsOnlyWhileThePlayerStandsOnThem) {
    const int stairsPosition = 7;  // of the recording's table: the left button
    ASSERT_EQ(controls::recordedSources[stairsPosition], controls::takeStairs);
    input.pointAtWorld(100, 100);
    frame();
    pressSouthButton(true);
    InputRecord recorded = frame();
    EXPECT_EQ(recorded.value[stairsPosition], quillon::input::ButtonValue::up) << "off the stairs";
    EXPECT_EQ(game.floor, 0);
    pressSouthButton(false);
    frame();

    game.units[0].pos = {game.stairs.x + 6, game.stairs.y - 6};
    ASSERT_TRUE(playerOnStairs(game));
    pressSouthButton(true);
    recorded = frame();
    // What a left click with the mouse on the stairs records: pressed now, at their logical pixel.
    EXPECT_EQ(recorded.value[stairsPosition], quillon::input::ButtonValue::pressedNow);
    EXPECT_EQ(recorded.x, 320);
    EXPECT_EQ(recorded.y, 360);
    EXPECT_EQ(game.floor, 1);
}

}  // namespace
