// Texts in the player's language: made once per language from the compiled catalogue, byte for byte
// the source texts in Japanese, mark-up kept in English; pictures with words by language.
#include "quillon/language.hpp"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "quillon/catalogues.hpp"
#include "quillon/resource.hpp"
#include "quillon/sortie/hints.hpp"
#include "support/built_catalogues.hpp"
#include "support/sdl_fixture.hpp"
#include "support/scratch_folder.hpp"
#include "util/exception.hpp"
#include "util/utf.hpp"

namespace {

using quillon::N_;
using quillon::Translated;

const Translated cleared(N_("おめでとう！すごい！"));
// The walk over all texts further down meets this one too and has to pass over it, since it would
// fail the check for a translation.
const Translated notInTheCatalogue(N_("カタログにない"));

TEST(Language, TextsAreMadeAgainForEachLanguage) {
    EXPECT_EQ(quillon::language(), "ja");
    EXPECT_EQ(cleared.view(), u"おめでとう！すごい！");
    {
        // Holds only to the end of this block; the checks after it rely on Japanese being back.
        const testsupport::LanguageForTest english("en");
        EXPECT_EQ(quillon::language(), "en");
        EXPECT_EQ(cleared.view(), u"Congratulations! Amazing!");
        EXPECT_EQ(quillon::translateUtf8("ふかみのやかた"), "Fukami no Yakata");
        EXPECT_EQ(notInTheCatalogue.view(), u"カタログにない") << "a text without a translation stays as it is";
    }
    EXPECT_EQ(quillon::language(), "ja");
    EXPECT_EQ(cleared.view(), u"おめでとう！すごい！");
    EXPECT_EQ(quillon::translateUtf8("ふかみのやかた"), "ふかみのやかた");
}

TEST(Language, AViewStaysValidWhileTheLanguageStays) {
    const testsupport::LanguageForTest english("en");
    const std::u16string_view first = cleared;
    const std::u16string_view second = cleared;
    // Compares addresses, not contents: an equal text made anew in another buffer would fail.
    EXPECT_EQ(first.data(), second.data()) << "looked up once, not whenever it is shown";
}

TEST(Language, ALanguageWithoutACatalogueIsRefusedAndNothingChanges) {
    quillon::setCatalogueFolder(testsupport::builtCatalogueFolder());
    // Besides a plain unknown code, this tries the empty one and two that hold a path separator
    // around the name of a language that does exist.
    for (const char* code : {"de", "", "../en", "en/"}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(quillon::languageAvailable(code));
        EXPECT_THROW(quillon::setLanguage(code), util::Exception);
        EXPECT_EQ(quillon::language(), "ja");
        EXPECT_EQ(cleared.view(), u"おめでとう！すごい！");
    }
    EXPECT_EQ(quillon::availableLanguages(), (std::vector<std::string>{"ja", "en"}));
}

// The mark-up of a text: inline pictures, fonts, colours, speeds, offsets, variables, typing on and
// off; a translation may move it but keeps all of it.
std::multiset<std::string> markUp(std::u16string_view text) {
    // Either a backslash, one listed letter and a bracketed argument up to the first closing
    // bracket, or a backslash with an angle bracket. From \c[3]abc\> it takes \c[3] and \>.
    static const std::regex token(R"(\\[fiscov]\[[^\]]*\]|\\[<>])");
    const std::string utf8 = util::toUtf8(text);
    // A multiset ignores order but keeps counts, so a translation that drops one of two equal
    // tokens still differs.
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(utf8.begin(), utf8.end(), token); it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

TEST(Language, EveryTextOfTheGameIsTranslatedAndKeepsItsMarkUp) {
    // Called here so that the linker takes in the end screen's texts.
    ASSERT_FALSE(quillon::sortie::lostGameHint(1, false).empty());
    // Owned copies, because the views are not relied on once the language changes.
    std::vector<std::u16string> japanese;
    Translated::forEach([&japanese](std::u16string_view text) { japanese.emplace_back(text); });
    const testsupport::LanguageForTest english("en");
    std::size_t n = 0;
    int pictures = 0;
    Translated::forEach([&](std::u16string_view text) {
        // Pairs texts by position, so both walks must visit them in the same order. at() throws if
        // the second walk is longer; the count after the loop catches a shorter one. The index
        // moves on before the early return, so a skipped text does not shift the pairs.
        const std::u16string& source = japanese.at(n++);
        if (source == notInTheCatalogue.view()) return;
        SCOPED_TRACE(util::toUtf8(source));
        EXPECT_NE(text, source);
        EXPECT_EQ(markUp(text), markUp(source));
        pictures += static_cast<int>(markUp(text).size());
    });
    EXPECT_EQ(n, japanese.size());
    EXPECT_GE(pictures, 9) << "the hints' monster pictures";
}

class LanguagePictures : public testsupport::GlTest {
protected:
    // The pictures are square and differ in size, so the loaded width tells which file was read.
    void writeImage(const std::string& name, int size) {
        SDL_Surface* const s = SDL_CreateRGBSurface(SDL_SWSURFACE, size, size, 32, 0xFF, 0xFF00, 0xFF0000, 0);
        ASSERT_EQ(SDL_SaveBMP(s, tree.resFile("texture/" + name).c_str()), 0);
        SDL_FreeSurface(s);
    }
    testsupport::ScratchFolder tree = testsupport::resourceTree();
};

TEST_F(LanguagePictures, TheLanguagesOwnPictureWhereThereIsOne) {
    writeImage("words.bmp", 8);
    writeImage("en/words.bmp", 16);
    writeImage("plain.bmp", 4);
    EXPECT_EQ(quillon::LoadTexture::load(u"words.bmp").width, 8);
    const testsupport::LanguageForTest english("en");
    // The same name gave width 8 before the switch, so a picture kept from then would fail here.
    EXPECT_EQ(quillon::LoadTexture::load(u"words.bmp").width, 16);
    EXPECT_EQ(quillon::LoadTexture::load(u"plain.bmp").width, 4) << "a picture without words is shared";
}

}  // namespace
