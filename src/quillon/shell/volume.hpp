// The sound effects' and the music's volumes, 0 to 10 each, kept in the settings; muting silences
// both without changing them.
#pragma once

namespace quillon::shell {

class Volume {
public:
    static constexpr int loudest = 10;

    // "sound_volume" and "music_volume", loudest (the mixer's full volume) when the file sets none.
    static void load();
    static int sound() { return sound_; }
    static int music() { return music_; }
    // Applies the level at once and keeps it in the settings.
    static void setSound(int level);
    static void setMusic(int level);
    // The levels to the mixer, or silence while muted.
    static void apply();

private:
    static int sound_;
    static int music_;
};

}  // namespace quillon::shell
