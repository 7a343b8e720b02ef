// Plays the golden games with the scripted-input driver and keeps their recordings: a lost game on
// floor 1, a game past floor 5 that used the special attack, an endless game past floor 11.
// Usage: record_golden_replays OUTPUT_FOLDER (run in a scratch folder: it writes save.txt and replays/).
#include <SDL/SDL_keysym.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include "app/connect.hpp"
#include "app/replays/replaysession.hpp"
#include "quillon/benris.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/system/variables.hpp"
#include "support/scenarios.hpp"
#include "util/keyboard.hpp"
#include "util/mouse.hpp"

namespace {

using namespace quillon::sortie;
using namespace app;
using namespace app::replays;
namespace fs = std::filesystem;

struct Outcome {
    int deepestFloor = 0;
    bool specialInPlay = false;  // the special attack used on a floor, not the title's free one
    bool endless = false;
};

struct Golden {
    const char* name;
    bool clearOnRecord;
    int framesPerFloor;
    int maxFrames;
    // On floor 1 the player stops and waits for the monsters.
    bool standStillOnFloorOne;
    std::function<bool(const Outcome&)> wanted;
};

// One game from a fresh program state to 60 frames into its end screen (or maxFrames), recorded
// through the frame loop's replay step; false when the outcome is not the wanted one.
bool playGame(const Golden& golden, std::uint32_t seed, const fs::path& output) {
    fs::remove_all("replays");
    fs::remove("save.txt");
    if (golden.clearOnRecord) std::ofstream("save.txt", std::ios::binary) << "gameclear";
    titleSpeed = 0;
    endScreenArmed = true;
    testsupport::ScriptedInput input;
    GameState& game = gameState();
    resetGame(game);
    quillon::defaultGenerator().seed(seed);
    recordGames("replays");
    testsupport::RandomPlayer player(seed, golden.framesPerFloor);
    Outcome outcome;
    std::int32_t special = quillon::intVar(CommonSlot::specialFrame);
    int overFrames = 0;
    for (int frame = 0; frame < golden.maxFrames && overFrames < 60; ++frame) {
        if (golden.standStillOnFloorOne && game.floor == 1) {
            input = testsupport::ScriptedInput();
        } else {
            player.chooseInput(game, input);
        }
        input.run(game);
        if (gameOver(game)) ++overFrames;
        if (game.floor > 0 && quillon::intVar(CommonSlot::specialFrame) != special) outcome.specialInPlay = true;
        special = quillon::intVar(CommonSlot::specialFrame);
        outcome.deepestFloor = std::max(outcome.deepestFloor, static_cast<int>(game.floor));
        outcome.endless = outcome.endless || game.endless;
    }
    endReplays(game);
    if (!golden.wanted(outcome)) return false;
    fs::copy_file("replays/last.rep", output / (std::string(golden.name) + ".rep"), fs::copy_options::overwrite_existing);
    std::cout << golden.name << ": seed " << seed << ", floor " << outcome.deepestFloor << std::endl;
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: record_golden_replays OUTPUT_FOLDER" << std::endl;
        return 2;
    }
    const fs::path output = fs::absolute(argv[1]);
    // The game on the loop as the program connects it: each frame's input step ends in the replay step.
    connectGame();
    const Golden goldens[] = {
        {"lost-on-floor-1", false, 900, 20000, true, [](const Outcome& o) { return o.deepestFloor == 1; }},
        {"floor-5-special", false, 600, 40000, false,
         [](const Outcome& o) { return o.deepestFloor >= 5 && o.specialInPlay; }},
        {"endless-past-floor-11", true, 600, 60000, false,
         [](const Outcome& o) { return o.endless && o.deepestFloor >= 12; }},
    };
    try {
        for (const Golden& golden : goldens) {
            // The first seed that plays the wanted game, so that the same program finds the same one.
            std::uint32_t seed = 1;
            while (!playGame(golden, seed, output)) {
                if (++seed > 200) {
                    std::cerr << golden.name << ": no seed up to 200 plays it" << std::endl;
                    return 1;
                }
            }
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    fs::remove_all("replays");
    fs::remove("save.txt");
    return 0;
}
