// The program's command line: help, version, or what the program is to do (startup.hpp does it).
#pragma once

#include <optional>

namespace app {

// One line naming the options; printed after a usage error.
inline constexpr const char* usageLine =
    "usage: fukami [--replay FILE [--exit-at-end] | --verify FILE | --scores | --help | --version] [--screenshot N FILE] "
    "[--lang LANGUAGE]";

// Reads the arguments, answers --help and --version, and starts what they ask (startProgram).
// Returns the exit status when the program is done (help, version, a checked recording, a usage
// error: 2, a bad file or another failure: 1, with one line on stderr); nullopt when the game is to
// run.
std::optional<int> runCommandLine(int argc, const char* const argv[]);

}  // namespace app
