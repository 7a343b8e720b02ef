// Muting: a key turns every sound effect and the music off and on; the choice is kept in the
// settings, and a small icon on the HUD's right side shows it while muted.
#pragma once

#include "quillon/input/inputrecord.hpp"

namespace quillon::shell {

class Mute {
public:
    // Takes the choice from the settings ("mute", off by default) and applies it to the mixer.
    static void load();
    // Called once a frame with the input state complete: the key toggles and keeps the choice.
    static void step();
    // Given by the program.
    static input::InputSource key;
    static void set(bool muted);
    static bool muted() { return muted_; }

private:
    static bool muted_;
};

// Drawn after the actors while muted: "mute.png", 32 x 32, its right-top corner at the HUD point that
// placeMuteIcon gave (the top right corner until then).
void drawMuteIcon();
void placeMuteIcon(double hudX, double hudY);

}  // namespace quillon::shell
