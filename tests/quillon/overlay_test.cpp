// The debug overlay's keys: the actor list opens with F2/F3, scrolls by 15 a frame, closes with Escape.
#include "quillon/overlay.hpp"

#include <SDL/SDL_keysym.h>
#include <gtest/gtest.h>

#include <cmath>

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
    // The actor list's lines under its title. Glyphs come in drawing order, and a line starts where a
    // glyph lies in another 12-pixel row than the glyph before it, or left of it. Left out: the panel's
    // shade (as high as the window), the title, and the frame-rate line, drawn last in the bottom row,
    // where a 39th line would stand.
    static int listLines() {
        int lines = 0;
        int row = -1;
        double left = 0;
        for (const testsupport::CapturedPolygon& p : testsupport::capturePolygons(quillon::drawOverlay)) {
            if (p.maxY - p.minY > 100) continue;
            const int glyphRow = static_cast<int>(std::floor((p.minY + p.maxY) / 2 / 12));
            if (glyphRow != row || p.minX < left) ++lines;
            row = glyphRow;
            left = p.minX;
        }
        return lines - 2;
    }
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
    // Live actors, the key that opens the list (F3 skips the first 15, F2 none), the lines shown.
    struct Case { int actors; int key; int lines; };
    const Case cases[] = {
        {3, SDLK_F2, 3}, {38, SDLK_F2, 38}, {39, SDLK_F2, 38}, {60, SDLK_F2, 38},
        {20, SDLK_F3, 5}, {53, SDLK_F3, 38}, {54, SDLK_F3, 38}, {60, SDLK_F3, 38},
    };
    auto& actors = quillon::system::variables.actor;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.actors << " actors, " << (c.key == SDLK_F2 ? "F2" : "F3"));
        for (int i = 0; i < c.actors; ++i) {
            quillon::system::reset(actors[200 + i]);
            actors[200 + i].value.assign(1, u'x');  // one glyph
        }
        hold(c.key, true);
        frame();
        hold(c.key, false);
        EXPECT_EQ(listLines(), c.lines);
        quillon::actorListShown = false;
        quillon::actorListScroll = 0;
        for (int i = 0; i < c.actors; ++i) actors[200 + i].died = true;
    }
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
