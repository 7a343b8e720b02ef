// The registry: load once by exact name, retry after a failure, fonts from the font list.
#include "quillon/resource.hpp"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/fresh_font_list.hpp"
#include "support/sdl_fixture.hpp"
#include "support/resource_files.hpp"
#include "support/scratch_folder.hpp"
#include "util/exception.hpp"

namespace {

// A registry of its own for each test, in a throw-away ../res.
struct FreshResource : quillon::Resource {};

// Each test gets an empty registry and its own resource folder, which starts without the files a
// test needs; the helpers write those. A test can therefore remove or add a file between two calls
// and tell a cached result from a fresh load.
class ResourceTest : public testsupport::GlTest {
protected:
    // A failed ASSERT here leaves only this helper, and the test that called it goes on.
    void writeImage(const std::string& name, int w, int h) {
        SDL_Surface* const s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF, 0xFF00, 0xFF0000, 0);
        ASSERT_EQ(SDL_SaveBMP(s, tree.resFile("texture/" + name).c_str()), 0);
        SDL_FreeSurface(s);
    }
    // Call it once per test: copy_file throws when the target is already there. The table has
    // thirteen columns, and each row must give its values in that order. Empty rows leave a valid
    // list without fonts.
    void writeFontList(const std::string& rows) {
        std::filesystem::copy_file(fontSource, tree.resFile("font/f.ttf"));
        testsupport::execSql(tree.resFile("resourcelist.db"),
                             "CREATE TABLE fontlist (a,b,c,d,e,f,g,h,i,j,k,l,m);" + rows);
    }
    // The program's own font, found from the test's working directory before it moves.
    const std::filesystem::path fontSource = std::filesystem::absolute("../res/font/Migu-1M-bold.ttf");
    // Members are built in this order and destroyed in reverse: the font path is fixed before the
    // folder is set up, and the registry goes while the folder still exists.
    testsupport::ScratchFolder tree = testsupport::resourceTree();
    FreshResource registry;
    testsupport::FreshFontList fonts;
};

TEST_F(ResourceTest, TextureIsLoadedOnceAndNamesAreExact) {
    writeImage("back.bmp", 100, 30);
    // The two names differ only in the case of one letter, so the test needs a file system that
    // keeps them apart.
    writeImage("Back.bmp", 8, 8);
    const util::Texture first = registry.texture(u"back.bmp");
    // With the file gone, the second call can succeed only from what the registry kept.
    std::filesystem::remove(tree.resFile("texture/back.bmp"));
    const util::Texture second = registry.texture(u"back.bmp");
    EXPECT_EQ(second.id, first.id);
    // The texture's width is the next power of two: 100 pixels need 128.
    EXPECT_EQ(second.texWidth, 128);

    const util::Texture other = registry.texture(u"Back.bmp");
    EXPECT_NE(other.id, first.id);
    EXPECT_EQ(other.width, 8);
    EXPECT_EQ(registry.textures.size(), 2u);
}

TEST_F(ResourceTest, FailedTextureIsNotCachedAndIsTriedAgain) {
    EXPECT_THROW(registry.texture(u"late.bmp"), util::Exception);
    // A failed load must leave no entry behind, or the next call would find it and never look at
    // the file again.
    EXPECT_EQ(registry.textures.size(), 0u);
    writeImage("late.bmp", 1, 1);
    // 1 is already a power of two, so the texture is no wider than the image.
    EXPECT_EQ(registry.texture(u"late.bmp").texWidth, 1);
}

TEST_F(ResourceTest, SoundsAndMusicComeFromTheirFolders) {
    // Both folders are relative to the working directory, so the files written below are found
    // only because the fixture's folder is the one beside it.
    EXPECT_EQ(quillon::soundFolder(), "../res/se/");
    EXPECT_EQ(quillon::musicFolder(), "../res/bgm/");
    testsupport::writeWav(tree.resFile("se/pop.wav"), 50);
    testsupport::writeWav(tree.resFile("bgm/loop.wav"), 50);
    const quillon::Sound sound = registry.sound(u"pop.wav");
    EXPECT_NE(sound.chunk, nullptr);
    // The same pointer shows that the second call did not load the file again.
    EXPECT_EQ(registry.sound(u"pop.wav").chunk, sound.chunk);
    const quillon::Music music = registry.music(u"loop.wav");
    EXPECT_NE(music.music, nullptr);
    EXPECT_EQ(registry.music(u"loop.wav").music, music.music);
}

TEST_F(ResourceTest, MissingSoundOrMusicMessageBeginsWithLoadsound) {
    for (const bool isMusic : {false, true}) {
        try {
            if (isMusic) registry.music(u"none.ogg");
            else registry.sound(u"none.wav");
            ADD_FAILURE() << "no exception";
        } catch (const util::Exception& e) {
            // rfind from position 0 can match only at the start, so this checks a prefix.
            EXPECT_EQ(std::string(e.what()).rfind("loadsound", 0), 0u) << e.what();
            // The prefix is nine characters long, so anything above 9 means that more text
            // follows.
            EXPECT_GT(std::string(e.what()).size(), 9u) << "SDL's error text follows";
        }
    }
    EXPECT_EQ(registry.sounds.size(), 0u);
    EXPECT_EQ(registry.musics.size(), 0u);
}

TEST_F(ResourceTest, FontComesFromItsRowAndIsBuiltOnce) {
    writeFontList("INSERT INTO fontlist VALUES ('main','blended','font/f.ttf',20,1,'b','1,2,3',"
                  "'0,0,0','9,9,9','linear','nearest',2,4);");
    util::SDLTTFText& main = registry.font(u"main");
    EXPECT_TRUE(quillon::fontListLoaded);
    // Callers may keep the reference: asking again gives the same object, not a rebuilt one.
    EXPECT_EQ(&registry.font(u"main"), &main);
    EXPECT_EQ(main.renderMode, util::SDLTTFText::blended);
    EXPECT_EQ(main.size, 20);
    EXPECT_EQ(main.outline, 1);
    EXPECT_TRUE(main.bold);
    EXPECT_EQ(main.color.b, 3);
    // The outline colour comes from the third colour of the row, 9,9,9, and not from the 0,0,0
    // before it.
    EXPECT_EQ(main.outlineColor.r, 9);
    EXPECT_EQ(main.magFilter, GL_LINEAR);
    EXPECT_EQ(main.minFilter, GL_NEAREST);
    // The row gives offsets in pixels and the font keeps them as parts of its size: 2 / 20 = 0.1
    // across and 4 / 20 = 0.2 down.
    EXPECT_DOUBLE_EQ(main.offsetX, 0.1);
    EXPECT_DOUBLE_EQ(main.offsetY, 0.2);
}

TEST_F(ResourceTest, FontMissingFromTheListIsNamed) {
    // The table exists but has no rows, so the error is about the missing name and not about a
    // missing list.
    writeFontList("");
    try {
        registry.font(u"data");
        FAIL() << "no exception";
    } catch (const util::Exception& e) {
        EXPECT_STREQ(e.what(), "font \"data\" is not in the font list");
    }
    EXPECT_EQ(registry.fonts.size(), 0u);
}

TEST(ResourceInstance, IsOneObject) {
    EXPECT_EQ(&quillon::Resource::instance(), &quillon::Resource::instance());
}

}  // namespace
