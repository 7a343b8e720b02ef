// The registry: textures, sound effects, music and fonts by name, loaded once on first use.
#pragma once

#include <string_view>

#include "quillon/resourceloader.hpp"
#include "util/cachetable.hpp"
#include "util/text.hpp"
#include "util/texture.hpp"

namespace quillon {

struct LoadTexture;  // "../res/texture/" + name
struct LoadSound;    // "../res/se/" + name
struct LoadMusic;    // "../res/bgm/" + name
struct LoadFont;     // the font list row of that name

class Resource {
public:
    static Resource& instance();
    virtual ~Resource() = default;

    virtual util::Texture texture(std::u16string_view name);
    virtual Sound sound(std::u16string_view name);
    virtual Music music(std::u16string_view name);
    virtual util::SDLTTFText& font(std::u16string_view name);

    // (the four CacheTable members are declared by the implementation)
};

}  // namespace quillon
