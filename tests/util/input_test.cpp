// Keyboard and Mouse state machines driven by synthesized key-state arrays and SDL events.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "util/keyboard.hpp"
#include "util/mouse.hpp"

namespace {

using util::Keyboard;
using util::Mouse;

std::uint8_t keyState[SDLK_LAST] = {};

void sampleKeys() { Keyboard::sample(keyState, SDLK_LAST); }

SDL_Event buttonEvent(const Uint8 type, const Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.x = 7;
    event.button.y = 9;
    return event;
}

TEST(Keyboard, HeldKeyCountsFramesAndReadsPressedOnlyInTheFirst) {
    const int f5Before = Keyboard::keys[SDLK_F5].frames;
    sampleKeys();  // first frame: every key up for 1 frame
    EXPECT_TRUE(Keyboard::keys[SDLK_ESCAPE].releasedThisFrame());
    EXPECT_EQ(Keyboard::keys[SDLK_LAST - 1].frames, 1);

    keyState[SDLK_a] = 1;
    for (int frame = 1; frame <= 3; ++frame) {
        sampleKeys();
        EXPECT_TRUE(Keyboard::keys[SDLK_a].pressed);
        EXPECT_EQ(Keyboard::keys[SDLK_a].frames, frame);
        EXPECT_EQ(Keyboard::keys[SDLK_a].pressedThisFrame(), frame == 1);
    }
    keyState[SDLK_a] = 0;
    sampleKeys();
    EXPECT_TRUE(Keyboard::keys[SDLK_a].releasedThisFrame());
    EXPECT_EQ(Keyboard::keys[SDLK_F5].frames, f5Before + 5);  // untouched keys count on while up

    // A press and release between two samples is never seen.
    keyState[SDLK_w] = 1;
    keyState[SDLK_w] = 0;
    sampleKeys();
    EXPECT_FALSE(Keyboard::keys[SDLK_w].pressed);
    EXPECT_EQ(Keyboard::keys[SDLK_w].frames, f5Before + 6);
}

TEST(Keyboard, ShorterStateArraysLeaveTheRestAlone) {
    const util::ButtonState before = Keyboard::keys[SDLK_F5];
    keyState[SDLK_F5] = 1;
    Keyboard::sample(keyState, SDLK_F5);  // the F5 entry lies beyond the given length
    EXPECT_FALSE(Keyboard::keys[SDLK_F5].pressed);
    EXPECT_EQ(Keyboard::keys[SDLK_F5].frames, before.frames);
    keyState[SDLK_F5] = 0;
}

TEST(Mouse, StartsWithButtonsUpLongAgoAtTheOrigin) {
    for (const util::ButtonState& b : Mouse::buttons) {
        EXPECT_FALSE(b.pressed);
        EXPECT_EQ(b.frames, 100);
    }
    EXPECT_EQ(Mouse::x, 0);
    EXPECT_EQ(Mouse::y, 0);
}

TEST(Mouse, ButtonEventsAndTheFrameAdvance) {
    struct Case {
        const char* name;
        std::initializer_list<Uint8> events;  // types for button 1 within one frame
        bool pressed;
        bool pressedNext;  // in the next frame, without events
    };
    const Case cases[] = {
        {"press", {SDL_MOUSEBUTTONDOWN}, true, true},
        {"press twice", {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN}, true, true},
        {"release", {SDL_MOUSEBUTTONUP}, false, false},
        // Let go in the frame it went down in: pressed in it all the same, released in the next.
        {"press and release", {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}, true, false},
        {"press, release and press", {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONDOWN}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Uint8 type : c.events) EXPECT_TRUE(Mouse::handleEvent(buttonEvent(type, 1)));
        Mouse::advanceFrame();
        EXPECT_EQ(Mouse::buttons[0].pressed, c.pressed);
        EXPECT_EQ(Mouse::buttons[0].frames, 1);
        Mouse::advanceFrame();
        EXPECT_EQ(Mouse::buttons[0].pressed, c.pressedNext);
        EXPECT_EQ(Mouse::buttons[0].frames, c.pressed == c.pressedNext ? 2 : 1);
    }
    EXPECT_EQ(Mouse::x, 0);  // button events carry a position but don't move the cursor

    EXPECT_TRUE(Mouse::handleEvent(buttonEvent(SDL_MOUSEBUTTONDOWN, 8)));
    EXPECT_TRUE(Mouse::buttons[7].pressed);
    EXPECT_FALSE(Mouse::handleEvent(buttonEvent(SDL_MOUSEBUTTONDOWN, 9)));
    EXPECT_FALSE(Mouse::handleEvent(buttonEvent(SDL_MOUSEBUTTONDOWN, 0)));
}

TEST(Mouse, MotionSetsThePositionAndOtherEventsAreNotMouseEvents) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 1279;
    motion.motion.y = 959;
    EXPECT_TRUE(Mouse::handleEvent(motion));
    EXPECT_EQ(Mouse::x, 1279);
    EXPECT_EQ(Mouse::y, 959);

    const util::ButtonState before = Mouse::buttons[0];
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(Mouse::handleEvent(key));
    EXPECT_EQ(Mouse::buttons[0].pressed, before.pressed);
    EXPECT_EQ(Mouse::buttons[0].frames, before.frames);
}

}  // namespace
