// The debug overlay's keys: the actor list opens with F2/F3, scrolls by 15 a frame, closes with Escape.
#include "quillon/overlay.hpp"

#include <SDL/SDL_keysym.h>
#include <gtest/gtest.h>

#include "quillon/gamemain.hpp"
#include "quillon/fonts.hpp"
#include "quillon/resource.hpp"
#include "quillon/system/variables.hpp"
#include "support/gl_capture.hpp"
#include "support/sdl_fixture.hpp"
#include "util/keyboard.hpp"

namespace {

class OverlayTest : public testsupport::GlTest {
protected:
    void SetUp() override {
        quillon::dataFont = &quillon::Resource::instance().font(u"data");
        quillon::actorListShown = false;
        quillon::actorListScroll = 0;
    }
    void TearDown() override {
        for (int key : {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_ESCAPE}) util::Keyboard::keys[key].pressed = false;
    }
    static void hold(int key, bool down) { util::Keyboard::keys[key].pressed = down; }
    static std::size_t frame() { return testsupport::capturePolygons(quillon::drawOverlay).size(); }
};

TEST_F(OverlayTest, ActorListScrollsWhileKeysAreHeld) {
    hold(SDLK_F3, true);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(quillon::actorListShown);
    EXPECT_EQ(quillon::actorListScroll, 150);
    hold(SDLK_F3, false);
    hold(SDLK_F2, true);
    for (int i = 0; i < 11; ++i) frame();
    EXPECT_EQ(quillon::actorListScroll, 0);
    // Escape and F2 in the same frame: F2 comes last, the list stays open.
    hold(SDLK_ESCAPE, true);
    frame();
    EXPECT_TRUE(quillon::actorListShown);
    hold(SDLK_F2, false);
    frame();
    EXPECT_FALSE(quillon::actorListShown);
}

TEST_F(OverlayTest, ActorListShowsAtMost38Lines) {
    auto& actors = quillon::system::variables.actor;
    for (int i = 0; i < 60; ++i) {
        quillon::system::reset(actors[200 + i]);
        actors[200 + i].value.assign(1, u'x');  // one glyph
    }
    const std::size_t idle = frame();  // just the frame-rate line
    hold(SDLK_F3, true);
    frame();  // skips 15 of the 60
    hold(SDLK_F3, false);
    const std::size_t withList = frame();
    // Panel, title "Actors(pos:15):", then 38 lines each ending in the one-glyph text "x".
    quillon::actorListShown = false;
    EXPECT_GT(withList, idle + 38);
    for (int i = 0; i < 60; ++i) actors[200 + i].died = true;
}

TEST_F(OverlayTest, VariableListSkipsIntegerZeros) {
    auto& common = quillon::system::variables.common;
    common[30] = std::int32_t{0};
    common[31] = 0.0;
    const std::size_t idle = frame();
    hold(SDLK_F1, true);
    const std::size_t zeroDouble = frame();
    common[31] = std::int32_t{0};
    const std::size_t noneShown = frame();
    EXPECT_GT(zeroDouble, noneShown);  // the double 0 has a line of its own
    EXPECT_GT(noneShown, idle);        // the panel and the title
}

}  // namespace
