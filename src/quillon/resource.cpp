// The registry's loader policies and its one instance.
#include "quillon/resource.hpp"

#include <filesystem>

#include "quillon/catalogues.hpp"
#include "quillon/language.hpp"
#include "quillon/resourcefolder.hpp"
#include "util/exception.hpp"
#include "util/utf.hpp"

namespace quillon {

util::Texture LoadTexture::load(std::u16string_view name) {
    const std::string file = util::toUtf8(name);
    if (language() != sourceLanguage) {
        const std::string translated = resourceFolder() + "/texture/" + language() + "/" + file;
        std::error_code error;
        if (std::filesystem::is_regular_file(translated, error)) return util::loadTexture(translated);
    }
    return util::loadTexture(resourceFolder() + "/texture/" + file);
}

// Without an audio device (a recording checked with no window) sounds and music are silent
// stand-ins, never loaded: the mixer could not load them.
Sound LoadSound::load(std::u16string_view name) { return Sound{audioOpen() ? loadSound(name) : nullptr}; }

Music LoadMusic::load(std::u16string_view name) { return Music{audioOpen() ? loadMusic(name) : nullptr}; }

std::unique_ptr<util::SDLTTFText> LoadFont::load(std::u16string_view name) {
    loadFontList();
    const auto found = fontList.find(std::u16string(name));
    UTIL_ENFORCE_MSG(found != fontList.end(),
                     "font \"" + util::toUtf8(name) + "\" is not in the font list");
    const FontStatus& f = found->second;
    return std::make_unique<util::SDLTTFText>(f.file, f.renderMode, f.size, f.outline, f.style,
                                              f.color, f.backgroundColor, f.outlineColor,
                                              f.magFilter, f.minFilter, f.offsetX, f.offsetY);
}

Resource& Resource::instance() {
    // Never destroyed: glyph textures and mixer handles must not be released after the GL context
    // and the mixer are gone at exit.
    static Resource* const registry = new Resource();
    return *registry;
}

util::Texture Resource::texture(std::u16string_view name) { return textures.get(name); }

Sound Resource::sound(std::u16string_view name) { return sounds.get(name); }

Music Resource::music(std::u16string_view name) { return musics.get(name); }

util::SDLTTFText& Resource::font(std::u16string_view name) { return *fonts.get(name); }

}  // namespace quillon
