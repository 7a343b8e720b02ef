// The registry's fonts "main" and "data", fetched once before the first frame.
#include "quillon/fonts.hpp"

#include <string>

#include "quillon/catalogues.hpp"
#include "quillon/language.hpp"
#include "quillon/resource.hpp"
#include "util/text.hpp"

namespace quillon {

util::SDLTTFText* mainFont = nullptr;
util::SDLTTFText* dataFont = nullptr;

void loadFonts() {
    mainFont = &Resource::instance().font(u"main");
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
    dataFont = &Resource::instance().font(u"data");
}

}  // namespace quillon
