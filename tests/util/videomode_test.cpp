// Textures and glyphs made before a video-mode change (the F5 window scale) still draw after it.
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include "support/pixel_space.hpp"
#include "support/sdl_fixture.hpp"
#include "util/text.hpp"
#include "util/texture.hpp"

namespace {

class VideoModeTest : public testsupport::GlTest {
protected:
    void TearDown() override {
        SDL_GL_SwapBuffers();
        SDL_SetVideoMode(640, 480, 32, SDL_OPENGL);
        SDL_GL_SwapBuffers();
        testsupport::pixelSpace(640, 480);
    }
};

TEST_F(VideoModeTest, TextureAndGlyphSurviveTheModeChange) {
    SDL_Surface* const red = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
    const util::Texture texture = util::fromSurface(red, true);
    util::SDLTTFText font(u"../res/font/Migu-1M-bold.ttf", u"blended", 48, 0, u"",
                          SDL_Color{255, 255, 255, 0}, SDL_Color{0, 0, 0, 0}, SDL_Color{0, 0, 0, 0},
                          GL_NEAREST, GL_NEAREST, 0, 0);
    font.cacheCharacter(u'■');

    // As in the game, frames have been shown before the change: Mesa picks up the new drawable
    // size at a swap, and changing the mode of a never-swapped window can even crash it.
    SDL_GL_SwapBuffers();
    ASSERT_NE(SDL_SetVideoMode(1280, 960, 32, SDL_OPENGL), nullptr);
    testsupport::pixelSpace(1280, 960);
    EXPECT_TRUE(glIsTexture(texture.id));

    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glBegin(GL_QUADS);
    glTexCoord2d(0, 1);
    glVertex2d(100, 100);
    glTexCoord2d(1, 1);
    glVertex2d(200, 100);
    glTexCoord2d(1, 0);
    glVertex2d(200, 200);
    glTexCoord2d(0, 0);
    glVertex2d(100, 200);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    const testsupport::Rgba quad = testsupport::readPixel(150, 150);
    EXPECT_EQ(quad.r, 255);
    EXPECT_EQ(quad.g, 0);

    // The first baseline lies one em below the origin (600, 900); metrics are in ems.
    glTranslated(600, 900, 0);
    glScaled(48, 48, 1);
    font.draw(u"■");
    const util::CharacterCache& square = font.glyph(u'■');
    const testsupport::Rgba glyph = testsupport::readPixel(
        600 + static_cast<int>(48 * (square.minX + square.maxX) / 2),
        900 - 48 + static_cast<int>(48 * (square.minY + square.maxY) / 2));
    EXPECT_GT(glyph.r, 200);
    EXPECT_GT(glyph.b, 200);
    EXPECT_EQ(font.renderCount(), 1u);
}

}  // namespace
