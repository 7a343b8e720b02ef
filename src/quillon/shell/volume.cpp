// The two volumes read from the settings, given to the mixer and written back.
#include "quillon/shell/volume.hpp"

#include <SDL/SDL_mixer.h>

#include <string>

#include "quillon/shell/mute.hpp"
#include "quillon/shell/settings.hpp"

namespace quillon::shell {

int Volume::sound_ = Volume::loudest;
int Volume::music_ = Volume::loudest;

namespace {

int mixerVolume(const int level) { return Mute::muted() ? 0 : MIX_MAX_VOLUME * level / Volume::loudest; }

}  // namespace

void Volume::load() {
    sound_ = Settings::wholeNumber("sound_volume", 0, loudest, loudest);
    music_ = Settings::wholeNumber("music_volume", 0, loudest, loudest);
    apply();
}

void Volume::setSound(const int level) {
    sound_ = level;
    apply();
    Settings::set("sound_volume", std::to_string(level));
}

void Volume::setMusic(const int level) {
    music_ = level;
    apply();
    Settings::set("music_volume", std::to_string(level));
}

void Volume::apply() {
    // Volumes rather than halting: what plays goes on at the new level, and unmuting brings the
    // music back where it is now.
    Mix_Volume(-1, mixerVolume(sound_));
    Mix_VolumeMusic(mixerVolume(music_));
}

}  // namespace quillon::shell
