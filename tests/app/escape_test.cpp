// Who takes Esc: the rule as a table, and in the frame loop as the program connects it, where the
// open actor list keeps play from pausing and the pad's Back is routed like the key.
#include "app/escape.hpp"

#include <SDL/SDL_keysym.h>
#include <gtest/gtest.h>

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

TEST(EscapeRouting, TheFirstClaimTakesIt) {
    struct Case {
        const char* what;
        bool actorListShown, paused, watching, endScreen;
        EscapeTaker taker;
    };
    const Case cases[] = {
        {"play", false, false, false, false, EscapeTaker::pause},
        {"end screen", false, false, false, true, EscapeTaker::endScreen},
        {"watching", false, false, true, false, EscapeTaker::watching},
        {"watching a recorded end screen", false, false, true, true, EscapeTaker::watching},
        {"paused", false, true, false, false, EscapeTaker::pauseScreen},
        {"paused while watching", false, true, true, false, EscapeTaker::pauseScreen},
        {"paused on the end screen", false, true, false, true, EscapeTaker::pauseScreen},
        {"actor list in play", true, false, false, false, EscapeTaker::actorList},
        {"actor list on the pause screen", true, true, false, false, EscapeTaker::pauseScreen},
        {"actor list while watching", true, false, true, false, EscapeTaker::watching},
        {"actor list on the end screen", true, false, false, true, EscapeTaker::actorList},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(escapeTaker({c.actorListShown, c.paused, c.watching, c.endScreen}), c.taker) << c.what;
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
