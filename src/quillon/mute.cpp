#include "quillon/mute.hpp"

#include <GL/gl.h>
#include <SDL/SDL_keysym.h>
#include <SDL/SDL_mixer.h>

#include "quillon/resource.hpp"
#include "quillon/settings.hpp"
#include "util/keyboard.hpp"
#include "util/screenspace.hpp"

namespace quillon {

bool Mute::muted_ = false;

void Mute::load() { set(Settings::flag("mute", false)); }

void Mute::step() {
    if (!util::Keyboard::keys[SDLK_m].pressedThisFrame()) return;
    set(!muted_);
    Settings::set("mute", muted_ ? "on" : "off");
}

void Mute::set(const bool muted) {
    muted_ = muted;
    // Volumes rather than halting: what plays goes on silently, so unmuting brings the music back
    // where it is now.
    const int volume = muted ? 0 : MIX_MAX_VOLUME;
    Mix_Volume(-1, volume);
    Mix_VolumeMusic(volume);
}

void drawMuteIcon() {
    if (!Mute::muted()) return;
    const util::Texture icon = Resource::instance().texture(u"mute.png");
    const util::ScreenSpace screen;
    // Right-aligned below the easy and endless badges, which take the top 64 rows there.
    const double right = 632, top = 410, size = 32;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, icon.id);
    glColor4d(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2d(icon.left, icon.top);
    glVertex2d(right - size, top);
    glTexCoord2d(icon.left, icon.bottom);
    glVertex2d(right - size, top - size);
    glTexCoord2d(icon.right, icon.bottom);
    glVertex2d(right, top - size);
    glTexCoord2d(icon.right, icon.top);
    glVertex2d(right, top);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

}  // namespace quillon
