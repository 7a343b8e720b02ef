// The player's files where an earlier installed version kept them: its launcher ran the game in
// <data home>/fukami/run, beside a link <data home>/fukami/res to the installed resources.
#pragma once

#include <filesystem>
#include <string>

#include "app/player/playerfiles.hpp"

namespace app::player {

// Moves save.txt, settings.txt and replays/ from <dataFolder>/run to where files names them, removes
// the link <dataFolder>/res and then the run folder if nothing else is left in it. A file whose new
// place is taken stays where it is (a folder gives up the entries whose names are free). Returns a
// line naming what moved, empty when nothing did; raises when a move fails.
std::string movePreviousLayout(const std::filesystem::path& dataFolder, const PlayerFiles& files);

}  // namespace app::player
