// The glyphs rendered before play: the kana always, and in another language every character of the
// game's translated texts.
#include "quillon/fonts.hpp"

#include <gtest/gtest.h>

#include <string>

#include "quillon/language.hpp"
#include "quillon/sortie/hints.hpp"
#include "support/built_catalogues.hpp"
#include "support/sdl_fixture.hpp"
#include "util/text.hpp"
#include "util/utf.hpp"

namespace {

class Fonts : public testsupport::GlTest {};

TEST_F(Fonts, InEnglishEveryCharacterOfTheTextsIsRenderedBeforePlay) {
    const testsupport::LanguageForTest english("en");
    ASSERT_FALSE(quillon::sortie::lostGameHint(1, false).empty());  // the end screen's texts, linked in
    quillon::loadFonts();
    std::u16string missing;
    const auto check = [&missing](std::u16string_view text) {
        for (const char16_t c : text) {
            if (c >= u' ' && quillon::mainFont->cache.count(c) == 0) missing += c;
        }
    };
    check(quillon::preloadCharacters);
    check(u"Score 0123456789 B F");
    quillon::Translated::forEach(check);
    EXPECT_EQ(util::toUtf8(missing), "");
    EXPECT_EQ(quillon::mainFont->cache.count(u'\n'), 0u) << "mark-up is not a glyph";
}

}  // namespace
