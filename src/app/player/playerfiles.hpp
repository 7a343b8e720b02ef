// Where the player's files live: the settings, the record of a cleared game and the recordings.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace app::player {

struct PlayerFiles {
    std::string settings;  // the settings file
    std::string save;      // the record of a cleared game
    std::string replays;   // the folder of the recordings
    std::string scores;    // the best-runs tables, beside the record
};

// The development layout: settings.txt, save.txt, replays/ and scores.txt in the working directory.
PlayerFiles workingDirectoryFiles();

// The XDG base folders: <config home>/fukami/settings.txt, <data home>/fukami/save.txt,
// <data home>/fukami/replays and <data home>/fukami/scores.txt. XDG_CONFIG_HOME and XDG_DATA_HOME
// count when they are absolute paths, as the XDG rules say; otherwise ~/.config and ~/.local/share.
// Raises when HOME is needed and is not an absolute path. environment(name) is getenv's answer.
PlayerFiles xdgFiles(const std::function<const char*(const char*)>& environment);

// Readies the XDG folders: makes them (for the owner alone) when missing and moves in what an
// earlier version left in its old place, saying so in one line on messages.
PlayerFiles readyXdgFiles(const std::function<const char*(const char*)>& environment, std::ostream& messages);

// Readies this build's files before the game runs and points the settings and the record at them.
// An installed build keeps them in the XDG folders (readyXdgFiles, messages on stderr); a development
// build uses the working directory as it is. Returns where they all are.
PlayerFiles setUpPlayerFiles();

}  // namespace app::player
