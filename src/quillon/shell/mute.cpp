// Mute: its key, the mixer silenced and restored, the icon, the setting.
#include "quillon/shell/mute.hpp"

#include "quillon/basepoint.hpp"
#include "quillon/shell/settings.hpp"
#include "quillon/shell/volume.hpp"
#include "quillon/system/actor.hpp"
#include "quillon/system/actordraw.hpp"

namespace quillon::shell {

bool Mute::muted_ = false;
input::InputSource Mute::key = {};

void Mute::load() { set(Settings::flag("mute", false)); }

void Mute::step() {
    if (!input::pressedThisFrame(key)) return;
    set(!muted_);
    Settings::set("mute", muted_ ? "on" : "off");
}

void Mute::set(const bool muted) {
    muted_ = muted;
    Volume::apply();
}

namespace {

// A HUD picture like the game's own. Made once, before play, so that showing it allocates nothing.
system::Actor makeMuteIcon() {
    system::Actor icon;
    icon.value = u"mute.png";
    icon.onHUD = true;
    icon.centerpoint = BasePoint::rightTop;
    icon.position = {640, 480, 0};
    icon.scale = {32, 32, 1};
    return icon;
}
system::Actor muteIcon = makeMuteIcon();

}  // namespace

void placeMuteIcon(const double hudX, const double hudY) {
    muteIcon.position.x = hudX;
    muteIcon.position.y = hudY;
}

void drawMuteIcon() {
    if (Mute::muted()) system::drawActor(muteIcon);
}

}  // namespace quillon::shell
