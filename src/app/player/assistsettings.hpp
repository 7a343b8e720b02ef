// The assists read from and written to settings.txt: the game knows no settings file, the program
// hands it the player's choices.
#pragma once

#include "quillon/sortie/assists.hpp"

namespace app::player {

// Sets quillon::sortie::assists from the settings read (each assist's key, on or off; off when
// missing). Called once at start-up, after the settings file is loaded.
void loadAssists();

// Turns one assist on or off for the game and writes it to settings.txt (the merging write).
void setAssist(bool quillon::sortie::Assists::*field, bool on);

}  // namespace app::player
