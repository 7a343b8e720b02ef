// Game situations shared by the tests, the soak and the benchmarks: a floor-1 game in play, the worst
// case of full tables, and a seeded random player.
#pragma once

#include <cstdint>
#include <random>

#include "quillon/sortie/state.hpp"
#include "support/scripted_input.hpp"

namespace testsupport {

// Holds the keys (W, A, S, D) that move the player towards target on each axis, none on an axis where
// it is within slack, and releases the others.
void steerTowards(const quillon::sortie::Unit& player, quillon::sortie::Vec2 target, double slack,
                  ScriptedInput& input);

// Points at the stairs and clicks them: one update.
void clickStairs(quillon::sortie::GameState& game, ScriptedInput& input);

// From the title screen (or any floor): walks onto the stairs and clicks them. When walking takes
// longer than maxFrames the player is put on the stairs. False when the stairs are out of reach
// (floor 10 of a normal game) or the player is dead.
bool takeStairs(quillon::sortie::GameState& game, ScriptedInput& input, int maxFrames = 600);

// A fresh game (reset), taken down to floor 1 and past the start countdown, monsters moving.
void startFloorOne(quillon::sortie::GameState& game, ScriptedInput& input);

// The heaviest state the tables allow, from a game in play: all 999 monster slots live with every
// kind in turn (forks homing or circling a nightgaunt), 100 live attacks (shots and orbits) and 1000
// live corpses, all at seeded random places in the field; monstersLeft counts the monsters.
void fillWorstCase(quillon::sortie::GameState& game, std::uint32_t seed = 1);

// Seeded random play, one frame at a time: walks in bursts, shoots at monsters or anywhere, uses the
// special attack, and goes down the stairs after a while on each floor (on floor 10 of a normal game,
// once the time is up, it points its shots at the monsters that are left). On the end screen it waits
// a moment and presses Esc; on the title it toggles easy mode every third game and, once a clear is
// on record, endless mode in the other games.
class RandomPlayer {
public:
    explicit RandomPlayer(std::uint32_t seed, int framesPerFloor = 900);

    // Sets the input for the next frame (call input.run or the frame loop afterwards).
    void chooseInput(const quillon::sortie::GameState& game, ScriptedInput& input);

    // Chooses, then runs one game update.
    void step(quillon::sortie::GameState& game, ScriptedInput& input);

    // Deepest floor reached, and how many games ended cleared or lost so far.
    int deepestFloor = 0;
    int clearedGames = 0;
    int lostGames = 0;
    int endlessGames = 0;

private:
    int nearestMonster(const quillon::sortie::GameState& game) const;
    void walkTowards(const quillon::sortie::GameState& game, ScriptedInput& input, quillon::sortie::Vec2 target);

    std::mt19937 random_;
    int framesPerFloor_;
    int floor_ = -1;
    int titleVisits_ = 0;
    int framesOnFloor_ = 0;
    int burstLeft_ = 0;
    int walkX_ = 0, walkY_ = 0;
    bool aimAtMonsters_ = true;
    int endFrames_ = 0;
    bool wasOver_ = false;
};

}  // namespace testsupport
