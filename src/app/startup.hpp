// The program's start, once its command line is read: a recording checked, the tables printed, or the
// game readied (the player's files, choices, best runs, attract mode, recording or playback).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// What the command line asks for.
struct StartOptions {
    std::string replayFile;  // --replay: a file, or best:MODE:RANK
    std::string verifyFile;  // --verify
    std::string language;    // --lang; empty: settings.txt's or the locale's
    std::uint32_t screenshotFrame = 0;  // --screenshot N FILE; 0: none
    std::string screenshotFile;
    bool exitAtEnd = false;
    bool scores = false;
};

// Does it: the exit status when the program is done (1 after one line on stderr for a bad file or
// another failure), nullopt when the game is to run, its replay step set up to record every game or
// to play the recording given, the settings loaded and the language set (loadChoices).
std::optional<int> startProgram(const StartOptions& options);

// Whether what went to standard output reached it: a full disk takes nothing, and an answer that
// was not given is a failure, said on stderr.
bool outputWritten();

// The exit status once the game has run: 1 when a truncated recording was watched with --exit-at-end.
int statusAfterGame();

}  // namespace app
