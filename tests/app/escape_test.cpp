// Who takes Esc: the rule as a table, and in the frame loop as the program connects it, where the
// open actor list keeps play from pausing and the pad's Back is routed like the key.
#include "app/escape.hpp"

#include <SDL/SDL_keysym.h>
#include <gtest/gtest.h>

#include <string>

#include "app/connect.hpp"
#include "quillon/gamemain.hpp"
#include "quillon/input/inputsources.hpp"
#include "quillon/loophooks.hpp"
#include "quillon/overlay.hpp"
#include "quillon/shell/frame.hpp"
#include "quillon/shell/pause.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/flow.hpp"
#include "support/game_fixture.hpp"

namespace {

using namespace app;
using quillon::shell::Pause;

// The screens open, by their initials: O options, P pause screen, B best-runs table, W watching,
// E end screen, T title; the highest decides, the open actor list (A) coming before the end screen
// and play.
TEST(EscapeRouting, TheTopScreenTakesIt) {
    struct Case {
        const char* open;
        Screen top;
        EscapeTaker taker;
    };
    const Case cases[] = {
        {"", Screen::play, EscapeTaker::pause},
        {"T", Screen::title, EscapeTaker::pause},
        {"E", Screen::endScreen, EscapeTaker::endScreen},
        {"W", Screen::watching, EscapeTaker::watching},
        {"WE", Screen::watching, EscapeTaker::watching},
        {"P", Screen::pauseScreen, EscapeTaker::pauseScreen},
        {"PW", Screen::pauseScreen, EscapeTaker::pauseScreen},
        {"PE", Screen::pauseScreen, EscapeTaker::pauseScreen},
        {"BT", Screen::bestRuns, EscapeTaker::bestRuns},
        {"PBT", Screen::pauseScreen, EscapeTaker::pauseScreen},
        {"OT", Screen::options, EscapeTaker::options},
        {"OPE", Screen::options, EscapeTaker::options},
        {"A", Screen::play, EscapeTaker::actorList},
        {"AP", Screen::pauseScreen, EscapeTaker::pauseScreen},
        {"AW", Screen::watching, EscapeTaker::watching},
        {"AE", Screen::endScreen, EscapeTaker::actorList},
        {"ABT", Screen::bestRuns, EscapeTaker::bestRuns},
    };
    for (const Case& c : cases) {
        const std::string open = c.open;
        const auto has = [&](char initial) { return open.find(initial) != std::string::npos; };
        bool screens[screenCount] = {};
        screens[static_cast<int>(Screen::options)] = has('O');
        screens[static_cast<int>(Screen::pauseScreen)] = has('P');
        screens[static_cast<int>(Screen::bestRuns)] = has('B');
        screens[static_cast<int>(Screen::watching)] = has('W');
        screens[static_cast<int>(Screen::endScreen)] = has('E');
        screens[static_cast<int>(Screen::title)] = has('T');
        screens[static_cast<int>(Screen::play)] = true;
        EXPECT_EQ(topOf(screens), c.top) << c.open;
        EXPECT_EQ(escapeTaker(c.top, has('A')), c.taker) << c.open;
    }
}

// The frame loop's input step and the game, connected as the program connects them.
class EscapeInTheLoop : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        connectGame();
        quillon::input::InputSources::reset();
        quillon::actorListShown = false;
    }
    void TearDown() override {
        if (Pause::paused()) Pause::resume();
        quillon::actorListShown = false;
        quillon::input::InputSources::reset();
        quillon::loopHooks = {};
        quillon::shell::routeKeys = nullptr;
        Pause::takesBack = nullptr;
        Pause::abandonGame = nullptr;
        GameTest::TearDown();
    }
    void frame() {
        input.nextFrame();
        if (!Pause::holdsFrame()) quillon::sortie::updateGame(game);
    }
    // Esc alone in a frame; true when the game saw it pressed.
    bool tapEscape() {
        input.tapKey(SDLK_ESCAPE);
        input.nextFrame();
        const bool seen = quillon::sortie::controls::pressedNow(quillon::sortie::controls::back);
        if (!Pause::holdsFrame()) quillon::sortie::updateGame(game);
        frame();
        return seen;
    }
};

TEST_F(EscapeInTheLoop, TheOpenActorListKeepsPlayFromPausingAndNothingElse) {
    frame();
    quillon::actorListShown = true;
    EXPECT_TRUE(tapEscape()) << "the game's input is as the player gave it";
    EXPECT_FALSE(Pause::paused());
    EXPECT_EQ(escapeTakerThisFrame(), EscapeTaker::actorList);

    quillon::actorListShown = false;
    tapEscape();
    ASSERT_TRUE(Pause::paused());
    quillon::actorListShown = true;
    tapEscape();
    EXPECT_FALSE(Pause::paused()) << "the pause screen has the first claim";

    game.units[0].alive = false;  // the end screen
    frame();
    EXPECT_TRUE(tapEscape());
    EXPECT_FALSE(Pause::paused());
    EXPECT_FALSE(quillon::sortie::gameOver(game)) << "back on the title, the list open or not";
}

TEST_F(EscapeInTheLoop, ThePadsBackIsRoutedLikeTheKey) {
    const auto back = [](bool down) {
        SDL_Event event{};
        event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        event.jbutton.button = static_cast<Uint8>(
            quillon::sortie::controls::padActions[quillon::sortie::controls::pad::back].first.index);
        event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        quillon::input::InputSources::handleEvent(event);
    };
    frame();
    back(true);
    frame();
    EXPECT_TRUE(Pause::paused());
    back(false);
    frame();
    back(true);
    frame();
    EXPECT_FALSE(Pause::paused());
    back(false);
    frame();
}

}  // namespace
