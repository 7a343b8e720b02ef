// The end screen's other keys, in the loop as the program connects it: Enter, Space, a click and the
// pad's Start return to the title as Esc does, once the end screen has settled and only from a press
// made on it; the game sees Esc in its input, so recordings know nothing else.
#include <gtest/gtest.h>

#include <SDL/SDL_keysym.h>
#include <SDL/SDL_mouse.h>

#include <functional>

#include "quillon/input/inputsources.hpp"
#include "quillon/shell/pause.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/flow.hpp"
#include "support/connected_game.hpp"
#include "support/scenarios.hpp"

namespace {

using namespace quillon::sortie;
using quillon::shell::Pause;
using testsupport::FrameEnd;

class EndScreenKeys : public testsupport::ConnectedGameTest {
protected:
    void SetUp() override {
        ConnectedGameTest::SetUp();
        quillon::input::InputSources::reset();
        resetGame(game);
        ASSERT_TRUE(testsupport::takeStairs(game, input));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) input.nextFrame(FrameEnd::update);
    }
    void die() {
        game.units[0].alive = false;
        frames(1);
        ASSERT_TRUE(gameOver(game));
    }
    static void padStart(bool down) {
        SDL_Event event{};
        event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        event.jbutton.button = static_cast<Uint8>(controls::padActions[controls::pad::pause].first.index);
        event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        // No window, no event queue: straight to the sources, as the loop hands them its events.
        quillon::input::InputSources::handleEvent(event);
    }
};

TEST_F(EndScreenKeys, EachOfThemReturnsToTheTitleOnceTheScreenHasSettled) {
    struct Case {
        const char* what;
        std::function<void(testsupport::ScriptedInput&)> press;
    };
    const Case cases[] = {
        {"Enter", [](testsupport::ScriptedInput& in) { in.tapKey(SDLK_RETURN); }},
        {"Space", [](testsupport::ScriptedInput& in) { in.tapKey(SDLK_SPACE); }},
        {"a left click", [](testsupport::ScriptedInput& in) { in.click(SDL_BUTTON_LEFT); }},
        {"the pad's Start", [](testsupport::ScriptedInput&) { padStart(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGame(game);
        ASSERT_TRUE(testsupport::takeStairs(game, input));
        die();
        c.press(input);
        frames(1);
        padStart(false);
        frames(1);
        EXPECT_TRUE(gameOver(game)) << "not in the first moments of the end screen";
        frames(40);
        c.press(input);
        frames(1);
        padStart(false);
        EXPECT_FALSE(gameOver(game));
        EXPECT_EQ(game.floor, 0) << "back on the title";
        EXPECT_FALSE(Pause::paused()) << "the pad's Start is no pause there";
        frames(1);
    }
}

TEST_F(EndScreenKeys, AButtonHeldThroughTheLastLifeIsNoAnswerUntilLetGo) {
    input.holdButton(SDL_BUTTON_LEFT);
    frames(1);
    die();
    frames(90);
    EXPECT_TRUE(gameOver(game)) << "held, with or without autofire";
    input.releaseButton(SDL_BUTTON_LEFT);
    frames(1);
    input.click(SDL_BUTTON_LEFT);
    frames(1);
    EXPECT_EQ(game.floor, 0);
}

TEST_F(EndScreenKeys, OnlyTheEndScreenTurnsThemIntoEsc) {
    frames(60);
    input.tapKey(SDLK_RETURN);
    input.nextFrame(FrameEnd::input);
    EXPECT_FALSE(controls::pressedNow(controls::back)) << "in play Enter is not Esc";
    frames(1);
    EXPECT_FALSE(Pause::paused());
}

}  // namespace
