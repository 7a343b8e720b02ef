// The registry: textures, sound effects, music and fonts by name, loaded once on first use.
#pragma once

#include <memory>
#include <string_view>

#include "quillon/resourceloader.hpp"
#include "util/cachetable.hpp"
#include "util/text.hpp"
#include "util/texture.hpp"

namespace quillon {

// The loader policies of the four caches.
// Textures: the resource folder's "texture/" + name; in a language other than the source language
// its own picture, "texture/<language>/" + name there, where there is one (pictures with words).
struct LoadTexture {
    using Value = util::Texture;
    static Value load(std::u16string_view name);
};
struct LoadSound {  // the sound folder + name
    using Value = Sound;
    static Value load(std::u16string_view name);
};
struct LoadMusic {  // the music folder + name
    using Value = Music;
    static Value load(std::u16string_view name);
};
struct LoadFont {  // the font list row of that name; a name missing from the list raises
    using Value = std::unique_ptr<util::SDLTTFText>;
    static Value load(std::u16string_view name);
};

// Created on first use and kept until the program ends; nothing it loads is ever released.
class Resource {
public:
    static Resource& instance();
    virtual ~Resource() = default;

    virtual util::Texture texture(std::u16string_view name);
    virtual Sound sound(std::u16string_view name);
    virtual Music music(std::u16string_view name);
    virtual util::SDLTTFText& font(std::u16string_view name);

    util::CacheTable<LoadTexture> textures;
    util::CacheTable<LoadSound> sounds;
    util::CacheTable<LoadMusic> musics;
    util::CacheTable<LoadFont> fonts;

protected:
    Resource() = default;
};

}  // namespace quillon
