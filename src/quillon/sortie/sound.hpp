// Sound effects and music of the game, looked up by file name in the registry at every use.
#pragma once

#include <string_view>

#include "quillon/resource.hpp"

namespace quillon::sortie {

// Once, on any free channel; a cached name is found without allocating.
inline void playSound(std::u16string_view name) { Resource::instance().sound(name).play(); }

// Repeats without end until stopped or replaced.
inline void playMusic(std::u16string_view name) { Resource::instance().music(name).play(); }

// Halts whatever music plays (the name only picks the registry entry).
inline void stopMusic(std::u16string_view name) { Resource::instance().music(name).stop(); }

// The music of every floor, started by each reset and stopped by the player's death.
inline constexpr std::u16string_view stageMusic = u"Velmoria_-_06_-_FloraFauna.ogg";

}  // namespace quillon::sortie
