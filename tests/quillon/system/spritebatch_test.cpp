// The batched actor walk: what it leaves behind in GL, and the actors that queue nothing.
#include "quillon/system/spritebatch.hpp"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "quillon/system/actordraw.hpp"
#include "support/gl_capture.hpp"
#include "support/sdl_fixture.hpp"
#include "util/quadbatch.hpp"

namespace {

using quillon::system::Actor;

Actor picture(std::u16string_view texture, double x) {
    Actor a;
    quillon::system::reset(a);
    a.type = Actor::Type::picture;
    a.value = texture;
    a.pic = {4, 2, 1};
    a.position = {x, 100, 0};
    return a;
}

// The frame loop's way: each actor between its own push and pop, then the end of the walk.
void walk(const std::vector<Actor>& actors) {
    for (const Actor& a : actors) {
        glPushMatrix();
        quillon::system::drawActorInWalk(a);
        glPopMatrix();
    }
    quillon::system::endActorWalk();
}

class SpriteBatchTest : public testsupport::GlTest {};

TEST_F(SpriteBatchTest, WalkLeavesGLAsItFoundIt) {
    ASSERT_TRUE(util::QuadBatch::enabled);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 640, 0, 480, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(3, 4, 0);
    glEnable(GL_BLEND);
    GLfloat projection[16], modelView[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    GLint projectionDepth = 0, modelViewDepth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionDepth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelViewDepth);

    std::vector<Actor> actors = {picture(u"takoshirataki.png", 10), picture(u"ghoul.png", 60)};
    actors.push_back(picture(u"ghoul.png", 110));
    actors.back().onHUD = true;
    actors.back().color = {0.5, 0.2, 1, 0.4};
    actors.push_back(picture(u"ghoul.png", 160));
    actors.back().roll = {20, 0, 0};  // turned about x: drawn by drawActor
    actors.push_back(picture(u"ghoul.png", 210));
    actors.back().color = {0.1, 0.9, 0.3, 0.5};  // the last one queued: the colour must not leak
    walk(actors);

    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    GLint textureMode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &textureMode);
    EXPECT_EQ(textureMode, GL_MODULATE);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    for (const GLfloat c : colour) EXPECT_EQ(c, 1.0f);
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
    GLfloat projectionAfter[16], modelViewAfter[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelViewAfter);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(projectionAfter[i], projection[i]);
        EXPECT_EQ(modelViewAfter[i], modelView[i]);
    }
    GLint depth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, projectionDepth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, modelViewDepth);
    EXPECT_TRUE(util::QuadBatch::empty());
    glLoadIdentity();
}

// Between two sprites: an invisible one, a cell below the sheet, one without columns, one without a
// picture name and a map actor. Only the two sprites reach GL, in slot order.
TEST_F(SpriteBatchTest, ActorsWithNothingToDrawQueueNothing) {
    std::vector<Actor> actors = {picture(u"takoshirataki.png", 10)};
    for (int k = 0; k < 5; ++k) actors.push_back(picture(u"ghoul.png", 200 + 40 * k));
    actors[1].visible = false;
    actors[2].pic.num = 8;
    actors[3].pic.x = 0;
    actors[4].value.clear();
    actors[5].type = Actor::Type::map;
    actors.push_back(picture(u"ghoul.png", 500));
    const auto polygons = testsupport::capturePolygons([&] { walk(actors); });
    ASSERT_EQ(polygons.size(), 4u) << "two quads, two triangles each";
    EXPECT_NEAR(polygons.front().minX, 10, 1e-3);
    EXPECT_NEAR(polygons.back().minX, 500, 1e-3);
}

}  // namespace
