// The assists a player may turn on to soften the game: each off by default, so that with none on the
// game, its pictures and its recordings are the designed ones. Only arrival grace changes what an
// input does (a recording says whether it was in force); the others change the picture alone.
#pragma once

#include <array>
#include <string_view>

namespace quillon::sortie {

struct Assists {
    // No damage for the first 90 frames on a new floor and after a lost life.
    bool arrivalGrace = false;
    // The boss drawn with a ring and its hit points as pips, and a banner as its floor starts.
    bool bossMarker = false;
    // The stairs pulse, and an arrow at the screen's edge points to them when they can't be seen.
    bool stairsBeacon = false;
    // The player and the crosshair drawn above the title logo, the mute icon, PAUSE and READY.
    bool playerInView = false;
};

// The assists in force: the program sets them from the player's settings at start-up, and a
// recording being watched sets arrival grace for as long as it plays.
extern Assists assists;

// Each assist's key in settings.txt (values on / off) and the field it sets.
struct AssistSetting {
    std::string_view key;
    bool Assists::*field;
};
inline constexpr std::array<AssistSetting, 4> assistSettings{{
    {"assist.arrival_grace", &Assists::arrivalGrace},
    {"assist.boss_marker", &Assists::bossMarker},
    {"assist.stairs_beacon", &Assists::stairsBeacon},
    {"assist.player_in_view", &Assists::playerInView},
}};

}  // namespace quillon::sortie
