// The registry's fonts "main" and "data", fetched once before the first frame.
#include "quillon/fonts.hpp"

#include <string>

#include "quillon/catalogues.hpp"
#include "quillon/language.hpp"
#include "quillon/resource.hpp"
#include "util/text.hpp"
#include "util/ttf.hpp"

namespace quillon {

util::SDLTTFText* mainFont = nullptr;
util::SDLTTFText* dataFont = nullptr;

namespace {

// SDL_ttf's reason after the ":" the exception puts before it.
[[noreturn]] void fontFailure(const util::TTFException& e) {
    std::string_view why = e.what();
    if (!why.empty() && why.front() == ':') why.remove_prefix(1);
    // TRANSLATORS: a failed start; SDL_ttf's reason, naming the font file.
    throw util::Exception(translateUtf8("フォントを読めません（%s）。ゲームのデータを入れ直してください", {why}), e.file(),
                          e.line());
}

util::SDLTTFText& registryFont(std::u16string_view name) {
    try {
        return Resource::instance().font(name);
    } catch (const util::TTFException& e) {
        fontFailure(e);
    }
}

}  // namespace

void startFont(const std::string& path, const int pointSize) {
    try {
        util::Text::setFont(path, pointSize);
    } catch (const util::TTFException& e) {
        fontFailure(e);
    }
}

void loadFonts() {
    mainFont = &registryFont(u"main");
    mainFont->preload(preloadCharacters);
    if (language() != sourceLanguage) {
        std::u16string ascii;
        for (char16_t c = u' '; c <= u'~'; ++c) ascii += c;
        mainFont->preload(ascii);
        // Line feeds and other controls are mark-up, never drawn.
        Translated::forEach([](std::u16string_view text) {
            for (const char16_t c : text) {
                if (c >= u' ') mainFont->preload(std::u16string_view(&c, 1));
            }
        });
    }
    dataFont = &registryFont(u"data");
}

}  // namespace quillon
