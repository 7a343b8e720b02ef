// Every game recorded as it is played, from reset to reset, and kept in the replay folder when it ends.
#pragma once

#include <cstdint>
#include <string>

#include <vector>

#include "app/names.hpp"

namespace app::replays {

// How a recorded game ended: what its end screen shows, and its length.
struct GameOutcome {
    std::int32_t floor = 0;
    std::int32_t score = 0;
    bool cleared = false;
    bool easy = false;
    bool endless = false;
    std::uint32_t frames = 0;
};
GameOutcome outcomeOf(const GameState& game, std::uint32_t frames);

// What else happens to a recorded game, set by whoever keeps more of it than the replay folder
// (the best runs); each may be null. Games watched are not recorded, so they never reach these.
struct RecordedGameHooks {
    // Its end screen has come, once a game.
    void (*endScreen)(const GameOutcome& outcome);
    // Its end screen has gone (the game ended, or was left).
    void (*endScreenGone)();
    // It ended and its recording, image, was kept in the replay folder.
    void (*kept)(const GameOutcome& outcome, const std::vector<std::uint8_t>& image);
};
extern RecordedGameHooks recordedGameHooks;

// From now on every game is recorded and kept in folder when it ends (keepReplay).
void recordGames(const std::string& folder);
// Whether the games played now are being recorded (not while a recording is watched).
bool recordingGames();
void setRecordingGames(bool on);

// After the frame's input is complete, before its update: copies it into the game's recording. A
// reset (frame 0 after an update) ends the game before it and begins the next.
void recordStep(const GameState& game);
// The game in progress ends here and is kept; the next recorded frame begins a new one.
void keepGameInProgress(const GameState& game);
// Frames recorded of the present game.
std::uint32_t recordedFrames();

}  // namespace app::replays
