// A recording played back in place of the player's keys and buttons.
#pragma once

#include <cstdint>
#include <string>

#include "app/names.hpp"
#include "quillon/replay/replayfile.hpp"

namespace app::replays {

// The next frames play recording (already checked, logic version included) in place of the
// player's keys and buttons; Esc stops it. At its end the game returns to the title screen and is
// recorded again into folder, or with exitAtEnd the program stops.
void playRecording(const replay::Recording& recording, bool exitAtEnd, const std::string& folder);

// The next frames play recording (already checked) between two frames of the game in progress,
// whose recording waits meanwhile: at its end, on Esc or stopWatching, back(game) gives that game
// back in place of the title screen's reset and lets its recording go on.
void playBetween(const replay::Recording& recording, void (*back)(GameState& game));

// Whether a recording is being played back.
bool playingRecording();

// After the frame's input sampling, before its update: the recording's input written over the
// frame's; at its end, or when asked to, the watching stops.
void watchStep(GameState& game);
// Whether the next watchStep stops the watching (the Esc routing's decision, once a frame).
void stopAtNextStep(bool stop);

// The watching ends: the title screen, recorded again, or with --exit-at-end the program's end.
void stopWatching(GameState& game);

// Frames played of the recording.
std::uint32_t playedFrames();

}  // namespace app::replays
