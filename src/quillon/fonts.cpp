// The registry's fonts "main" and "data", fetched once before the first frame.
#include "quillon/fonts.hpp"

#include "quillon/resource.hpp"
#include "util/text.hpp"

namespace quillon {

util::SDLTTFText* mainFont = nullptr;
util::SDLTTFText* dataFont = nullptr;

void loadFonts() {
    mainFont = &Resource::instance().font(u"main");
    mainFont->preload(preloadCharacters);
    dataFont = &Resource::instance().font(u"data");
}

}  // namespace quillon
