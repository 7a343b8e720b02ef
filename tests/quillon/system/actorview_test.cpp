// Per-frame update and drawing of actors: animation, mouse picking, sheet cells, anchors, rolls, frames.
#include <GL/gl.h>
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>

#include "quillon/gamemain.hpp"
#include "quillon/window.hpp"
#include "quillon/resource.hpp"
#include "quillon/system/actordraw.hpp"
#include "quillon/system/actorupdate.hpp"
#include "quillon/system/variables.hpp"
#include "support/gl_capture.hpp"
#include "support/sdl_fixture.hpp"
#include "util/mouse.hpp"

namespace {

using quillon::BasePoint;
using quillon::system::Actor;
using quillon::system::drawActor;
using quillon::system::updateActor;
using testsupport::CapturedPolygon;

// Checks actors in two halves. updateActor advances the frame counter, the animation cell and the
// mouse count, and is tested on plain records; drawActor needs a GL context, and its output is
// captured as polygons or read back as pixels. Both halves use the same anchor and scale, so the
// area that reacts to the mouse is the area that is drawn. Window size, mouse position and the
// actor table are globals, which the tests set and in part restore.
Actor picture(std::u16string_view texture) {
    Actor a;
    quillon::system::reset(a);
    a.type = Actor::Type::picture;
    a.value = texture;
    return a;
}

TEST(ActorUpdate, LoopAndPingPongAnimation) {
    Actor a = picture(u"");
    // Four cells, each shown for five frames; entry 2 receives the current cell and entry 3
    // switches to ping-pong.
    a.twitch[0] = 4;
    a.twitch[1] = 5;
    int loop[25];
    // The frame is counted before the cell is chosen, so the first update is frame 1 and cell 0
    // lasts only four updates on the first round.
    for (int& step : loop) {
        updateActor(a);
        step = a.twitch[2];
    }
    // frames 1..4 -> 0, 5..9 -> 1, ..., 20.. -> 0 again
    EXPECT_EQ(loop[0], 0);
    EXPECT_EQ(loop[3], 0);
    EXPECT_EQ(loop[4], 1);
    EXPECT_EQ(loop[18], 3);
    EXPECT_EQ(loop[19], 0);

    Actor b = picture(u"");
    b.twitch[0] = 4;
    b.twitch[1] = 5;
    b.twitch[3] = 1;
    // Starting at -1 makes the first update frame 0, so each block of five updates shows one cell.
    b.frame = -1;
    // Ping-pong over n cells repeats after 2 * (n - 1) blocks, here 6, because the end cells are
    // not shown twice.
    const int expected[] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (int block = 0; block < 8; ++block) {
        for (int f = 0; f < 5; ++f) {
            updateActor(b);
            EXPECT_EQ(b.twitch[2], expected[block]) << "frame " << b.frame;
        }
    }
}

TEST(ActorUpdate, DegenerateAnimationsStaySafe) {
    Actor a = picture(u"");
    a.twitch[0] = 3;
    a.twitch[1] = 0;  // counts as one frame per cell
    updateActor(a);
    updateActor(a);
    EXPECT_EQ(a.twitch[2], 2);
    a.twitch[0] = 1;
    // For one cell the ping-pong period 2 * (1 - 1) would be 0, which must not be used as a
    // divisor.
    a.twitch[3] = 1;  // ping-pong over a single cell stays on it
    updateActor(a);
    EXPECT_EQ(a.twitch[2], 0);
}

TEST(ActorUpdate, PicksHudActorsAtEitherWindowScale) {
    Actor a = picture(u"");
    a.onHUD = true;
    a.centerpoint = BasePoint::center;
    a.position = {320, 240, 0};
    a.scale = {64, 32, 20};
    struct Case {
        // The box is 288 to 352 by 224 to 256, with the lower edges inside and the upper ones
        // outside. Mouse y counts from the top and HUD y from the bottom: mouse 225 is 255,
        // inside, and 224 is 256, outside. At scale 2 the mouse is halved first, so 703 is 351.5,
        // still inside.
        int scale, mouseX, mouseY;
        bool over;
    } const cases[] = {
        {1, 288, 240, true}, {1, 351, 240, true}, {1, 352, 240, false}, {1, 287, 240, false},
        {1, 320, 225, true}, {1, 320, 224, false}, {1, 320, 256, true}, {1, 320, 257, false},
        {2, 576, 480, true}, {2, 703, 480, true}, {2, 704, 480, false}, {2, 575, 480, false},
    };
    for (const Case& c : cases) {
        quillon::screenWidth = 640 * c.scale;
        quillon::screenHeight = 480 * c.scale;
        util::Mouse::x = c.mouseX;
        util::Mouse::y = c.mouseY;
        // The count carries over between updates, so it is cleared to make each case show a single
        // step.
        a.mousepicked = 0;
        updateActor(a);
        EXPECT_EQ(a.mousepicked, c.over ? 1 : -1) << c.scale << " " << c.mouseX << "," << c.mouseY;
    }
    // The window size is shared with the other tests in the program.
    quillon::screenWidth = 640;
    quillon::screenHeight = 480;

    // Consecutive frames count up while over, down while away; world actors are never picked.
    util::Mouse::x = 320;
    util::Mouse::y = 240;
    a.mousepicked = 0;
    updateActor(a);
    updateActor(a);
    EXPECT_EQ(a.mousepicked, 2);
    util::Mouse::x = 0;
    updateActor(a);
    // Leaving starts a new count at -1 at once instead of stepping down from 2.
    EXPECT_EQ(a.mousepicked, -1);
    a.onHUD = false;
    updateActor(a);
    EXPECT_EQ(a.mousepicked, 0);
}

class ActorDrawTest : public testsupport::GlTest {};

TEST_F(ActorDrawTest, PictureShowsTheSheetCell) {
    Actor a = picture(u"takoshirataki.png");
    // Cell 7 of a 4 x 2 sheet is column 7 % 4 = 3 and row 7 / 4 = 1, counted from the top.
    a.pic = {4, 2, 7};
    a.scale = {40, 20, 20};
    a.position = {100, 100, 0};
    const auto polygons = testsupport::capturePolygons([&] { drawActor(a); });
    ASSERT_FALSE(polygons.empty());
    // Each bound starts at the opposite end of the texture range, so that the first vertex
    // replaces it.
    double minS = 1, maxS = 0, minT = 1, maxT = 0;
    for (const CapturedPolygon& p : polygons) {
        EXPECT_NEAR(p.minX, 100, 1e-3);
        EXPECT_NEAR(p.maxX, 140, 1e-3);
        EXPECT_NEAR(p.minY, 100, 1e-3);
        EXPECT_NEAR(p.maxY, 120, 1e-3);
        for (const auto& v : p.vertices) {
            minS = std::min(minS, v.s), maxS = std::max(maxS, v.s);
            minT = std::min(minT, v.t), maxT = std::max(maxT, v.t);
        }
    }
    // Column 3 of 4 spans 0.75 to 1 and row 1 of 2 spans 0.5 to 1, so t grows downwards in the
    // image.
    EXPECT_NEAR(minS, 0.75, 1e-6);
    EXPECT_NEAR(maxS, 1.0, 1e-6);
    EXPECT_NEAR(minT, 0.5, 1e-6);
    EXPECT_NEAR(maxT, 1.0, 1e-6);

    a.pic.num = 8;  // below the sheet: nothing
    EXPECT_TRUE(testsupport::capturePolygons([&] { drawActor(a); }).empty());
    a.pic = {0, 1, 0};  // no columns: nothing, and no division by zero
    EXPECT_TRUE(testsupport::capturePolygons([&] { drawActor(a); }).empty());
    a.pic = {4, 2, 0};
    a.visible = false;
    EXPECT_TRUE(testsupport::capturePolygons([&] { drawActor(a); }).empty());
}

TEST_F(ActorDrawTest, HudPictureIsAnchoredInScreenSpace) {
    Actor a = picture(u"takoshirataki.png");
    a.onHUD = true;
    a.centerpoint = BasePoint::center;
    a.position = {320, 240, 0};
    a.scale = {64, 32, 20};
    // The HUD projection ignores the caller's: move the world far away first.
    const auto polygons = testsupport::capturePolygons([&] {
        glTranslated(5000, 5000, 0);
        drawActor(a);
    });
    ASSERT_FALSE(polygons.empty());
    // The centre anchor puts half the size on either side: 320 - 32 and 320 + 32, 240 - 16 and 240
    // + 16.
    EXPECT_NEAR(polygons[0].minX, 288, 1e-3);
    EXPECT_NEAR(polygons[0].maxX, 352, 1e-3);
    EXPECT_NEAR(polygons[0].minY, 224, 1e-3);
    EXPECT_NEAR(polygons[0].maxY, 256, 1e-3);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // Drawing on the HUD needs its own projection; the matrix mode must be back on the model view,
    // or the caller's next push, pop or translation would hit the wrong stack.
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(ActorDrawTest, PositiveRollTurnsClockwise) {
    Actor a = picture(u"takoshirataki.png");
    a.position = {100, 100, 0};
    a.scale = {20, 10, 20};
    a.roll.z = 90;
    const auto polygons = testsupport::capturePolygons([&] { drawActor(a); });
    ASSERT_FALSE(polygons.empty());
    // The quad's right edge (x 100..120) now points down the screen.
    EXPECT_NEAR(polygons[0].minX, 100, 1e-3);
    EXPECT_NEAR(polygons[0].maxX, 110, 1e-3);
    EXPECT_NEAR(polygons[0].minY, 80, 1e-3);
    EXPECT_NEAR(polygons[0].maxY, 100, 1e-3);
}

TEST_F(ActorDrawTest, WindowFrameBorderIsOneCellWide) {
    Actor a = picture(u"timer.png");  // 192 x 192 as nine 64-pixel cells
    a.window = true;
    a.pic = {3, 3, 0};
    a.position = {10, 10, 0};
    a.scale = {300, 200, 20};
    const auto polygons = testsupport::capturePolygons([&] { drawActor(a); });
    for (const CapturedPolygon& p : polygons) {
        for (double x : {p.minX, p.maxX}) {
            // Borders keep the cell's 64 pixels and only the middle stretches: 10 + 64 = 74 and
            // 310 - 64 = 246 across, 210 - 64 = 146 up.
            EXPECT_TRUE(std::fabs(x - 10) < 1e-3 || std::fabs(x - 74) < 1e-3 || std::fabs(x - 246) < 1e-3 ||
                        std::fabs(x - 310) < 1e-3) << x;
        }
        for (double y : {p.minY, p.maxY}) {
            EXPECT_TRUE(std::fabs(y - 10) < 1e-3 || std::fabs(y - 74) < 1e-3 || std::fabs(y - 146) < 1e-3 ||
                        std::fabs(y - 210) < 1e-3) << y;
        }
    }
    // A lower bound, because a part may be drawn as more than one polygon.
    EXPECT_GE(polygons.size(), 9u);
}

TEST_F(ActorDrawTest, TextIsAnchoredByItsMeasuredSize) {
    Actor a;
    quillon::system::reset(a);
    a.type = Actor::Type::text;
    a.value = u"\\>\\f[data]AB";
    a.onHUD = true;
    a.centerpoint = BasePoint::rightTop;
    a.position = {600, 400, 0};
    a.scale = {20, 20, 20};
    a.frame = 1;
    const auto polygons = testsupport::capturePolygons([&] { drawActor(a); });
    ASSERT_FALSE(polygons.empty());
    // Only the right and top extents matter for a right-top anchor. Glyphs need not fill their
    // boxes, so the text may end a little short of (600, 400) but hardly pass it.
    double maxX = 0, maxY = 0;
    for (const CapturedPolygon& p : polygons) maxX = std::max(maxX, p.maxX), maxY = std::max(maxY, p.maxY);
    EXPECT_LE(maxX, 600 + 2);
    EXPECT_GT(maxX, 580);
    EXPECT_LE(maxY, 400 + 2);
    EXPECT_GT(maxY, 385);
}

TEST_F(ActorDrawTest, SlotOrderPaintsHigherSlotsLast) {
    auto& table = quillon::system::variables.actor;
    Actor& hud = table[4001];
    hud = picture(u"takoshirataki.png");
    // The HUD actor sits in the lower slot on purpose: it is painted first, so the slot alone
    // decides the order and not the layer.
    hud.onHUD = true;
    hud.position = {10, 10, 0};
    Actor& world = table[5000];
    world = picture(u"ghoul.png");
    world.position = {300, 300, 0};
    const auto polygons = testsupport::capturePolygons([&] {
        table.forEach([](Actor& a, int) {
            if (a.died) return 0;
            // The push and pop keep one actor's transforms from shifting the next.
            glPushMatrix();
            drawActor(a);
            glPopMatrix();
            return 0;
        });
    });
    ASSERT_GE(polygons.size(), 2u);
    EXPECT_NEAR(polygons.front().minX, 10, 1e-3);
    EXPECT_NEAR(polygons.back().minX, 300, 1e-3);
    // The table outlives the test, so both slots are marked dead and loops that skip dead actors
    // pass over them.
    hud.died = world.died = true;
}

TEST_F(ActorDrawTest, DrawnPixelsMatchTheSheetCell) {
    // The path is relative, so the test must run from a folder beside res.
    SDL_Surface* image = IMG_Load("../res/texture/chara.png");
    ASSERT_NE(image, nullptr);
    SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, image->w, image->h, 32, 0x000000FF, 0x0000FF00,
                                             0x00FF0000, 0xFF000000);
    // Turns off blending for the copy. Otherwise SDL would blend onto the empty surface and leave
    // the image's alpha out of it, and the expected values below need that alpha.
    SDL_SetAlpha(image, 0, 255);
    SDL_BlitSurface(image, nullptr, rgba, nullptr);
    const int cell = image->w / 16;

    glViewport(0, 0, 640, 480);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Over the black background this leaves colour * alpha in the window, the value the comparison
    // computes.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One world unit is one window pixel, so positions can be read back directly.
    glOrtho(0, 640, 0, 480, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Actor a = picture(u"chara.png");
    // 33 = 2 * 16 + 1, which is row 2, column 1.
    a.pic = {16, 16, 33};  // kind 2, second walking frame
    // At double size each image pixel covers a 2 x 2 block of the window, hence the halved x and y
    // in the lookup.
    a.scale = {cell * 2.0, cell * 2.0, 20};
    a.position = {100, 100, 0};
    drawActor(a);

    const auto* pixels = static_cast<const unsigned char*>(rgba->pixels);
    int mismatches = 0;
    for (int y = 0; y < 2 * cell; ++y) {
        for (int x = 0; x < 2 * cell; ++x) {
            // Window row 100 + y shows image row (cell top + cell - 1 - y / 2).
            const int ix = (33 % 16) * cell + x / 2, iy = (33 / 16) * cell + cell - 1 - y / 2;
            const unsigned char* p = pixels + iy * rgba->pitch + ix * 4;
            const double alpha = p[3] / 255.0;
            const auto got = testsupport::readPixel(100 + x, 100 + y);
            // The tolerance of 3 levels absorbs rounding in the blending and in the integer cast.
            if (std::abs(got.r - static_cast<int>(p[0] * alpha)) > 3 ||
                std::abs(got.g - static_cast<int>(p[1] * alpha)) > 3 ||
                std::abs(got.b - static_cast<int>(p[2] * alpha)) > 3)
                ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
}

}  // namespace
