// The program's command line: help, version, checking a recording, or the game with its replay step.
#pragma once

#include <optional>

namespace app {

// One line naming the options; printed after a usage error.
inline constexpr const char* usageLine =
    "usage: fukami [--replay FILE [--exit-at-end] | --verify FILE | --scores | --help | --version] [--screenshot N FILE] "
    "[--lang LANGUAGE]";

// Does what the arguments ask. Returns the exit status when the program is done (help, version, a
// checked recording, a usage error: 2, a bad file or another failure: 1, with one line on stderr); nullopt when the game is to run, its replay
// step set up to record every game or to play the recording given, the settings loaded and the
// language set (loadChoices).
std::optional<int> runCommandLine(int argc, const char* const argv[]);

// The exit status once the game has run: 1 when a truncated recording was watched with --exit-at-end.
int statusAfterGame();

}  // namespace app
