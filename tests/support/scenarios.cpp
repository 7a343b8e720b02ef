// Game situations shared by the tests, the soak and the benchmarks.
#include "support/scenarios.hpp"

#include <SDL/SDL_keysym.h>
#include <SDL/SDL_mouse.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/behaviours/forkrings.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/system/variables.hpp"

namespace testsupport {

using namespace quillon::sortie;
using quillon::system::variables;

namespace {

// World coordinates with y pointing up. These limits decide which stairs count as reachable and
// where fillWorstCase places things.
constexpr double fieldLeft = -296, fieldRight = 296, fieldBottom = -224, fieldTop = 176;

bool reachable(Vec2 p) { return p.x >= fieldLeft && p.x <= fieldRight && p.y >= fieldBottom && p.y <= fieldTop; }

void releaseMovement(ScriptedInput& input) {
    for (const int key : {SDLK_w, SDLK_a, SDLK_s, SDLK_d}) input.releaseKey(key);
}

bool onStairs(const GameState& game) { return overlaps(game.units[0].pos, 16, 16, game.stairs, 16, 16); }

// Decides both what fillWorstCase counts in monstersLeft and what RandomPlayer may aim at, so a
// new type that isn't a monster has to be added here.
bool isMonster(Unit::Type type) {
    return type != Unit::Type::player && type != Unit::Type::shirataki && type != Unit::Type::lifeUp;
}

}  // namespace

// All four keys are released first, so a key held for an earlier direction can't stay down beside
// its opposite.
void steerTowards(const Unit& player, Vec2 target, double slack, ScriptedInput& input) {
    releaseMovement(input);
    const double dx = target.x - player.pos.x;
    const double dy = target.y - player.pos.y;
    if (dx > slack) input.holdKey(SDLK_d);
    if (dx < -slack) input.holdKey(SDLK_a);
    if (dy > slack) input.holdKey(SDLK_w);
    if (dy < -slack) input.holdKey(SDLK_s);
}

void clickStairs(GameState& game, ScriptedInput& input) {
    input.pointAtWorld(game.stairs.x, game.stairs.y);
    input.click(SDL_BUTTON_LEFT);
    input.run(game);
}

bool takeStairs(GameState& game, ScriptedInput& input, int maxFrames) {
    // units[0] is the player throughout these helpers.
    if (!game.units[0].alive || !reachable(game.stairs)) return false;
    const int floor = game.floor;
    for (int frame = 0; frame < maxFrames && !onStairs(game) && game.units[0].alive; ++frame) {
        steerTowards(game.units[0], game.stairs, 3, input);
        input.run(game);
    }
    releaseMovement(input);
    // The walk runs real game updates, so the player may have died or the floor may have changed
    // on the way; clicking then would act on the wrong situation.
    if (!game.units[0].alive || game.floor != floor) return false;
    if (!onStairs(game)) {
        // The walk ran out of frames. Speed is cleared along with the move, so that leftover
        // motion doesn't carry the player away before the click.
        game.units[0].pos = game.stairs;
        game.units[0].vel = {0, 0};
    }
    clickStairs(game, input);
    // Success is read from the game itself: the click counts only if the floor number went up by
    // exactly one.
    return game.floor == floor + 1;
}

void startFloorOne(GameState& game, ScriptedInput& input) {
    // Constructing a ScriptedInput also resets the shared Keyboard and Mouse state, so nothing
    // held in an earlier test reaches this game.
    input = ScriptedInput();
    resetGame(game);
    takeStairs(game, input);
    // The monsters stand still for the first second of a floor.
    input.run(game, 70);
}

void fillWorstCase(GameState& game, std::uint32_t seed) {
    static constexpr Unit::Type kinds[] = {
        Unit::Type::takoshirataki, Unit::Type::ghoul, Unit::Type::lengSpider, Unit::Type::moonbeast,
        Unit::Type::gug, Unit::Type::shantak, Unit::Type::nightgaunt, Unit::Type::shoggoth,
        Unit::Type::blob, Unit::Type::fork, Unit::Type::shirataki, Unit::Type::lifeUp};
    constexpr int kindCount = sizeof kinds / sizeof kinds[0];
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(fieldLeft, fieldRight), y(fieldBottom, fieldTop), unit(-1, 1);
    const auto somewhere = [&] { return Vec2{x(random), y(random)}; };

    int monsters = 0;
    int lastNightgaunt = -1;
    // Slot 0 is left alone, so the player keeps the state it had in play.
    for (int i = 1; i < GameState::unitCount; ++i) {
        Unit& u = game.units[i];
        u = Unit{};
        u.type = kinds[i % kindCount];
        u.alive = true;
        u.pos = somewhere();
        // Kinds the floor places start with zeroed work values; spawned kinds with NaN.
        if (static_cast<int>(u.type) <= static_cast<int>(Unit::Type::shoggoth)) {
            // The test above compares enum values, so it depends on the order of Unit::Type: the
            // kinds up to shoggoth are those a floor places.
            for (double& p : u.param) p = 0;
        }
        if (u.type == Unit::Type::nightgaunt) lastNightgaunt = i;
        if (u.type == Unit::Type::fork) {
            u.vel = {3 * unit(random), 3 * unit(random)};
            // Forks fall on slots 9, 21, 33 and so on, and every other one circles: 9 joins the
            // nightgaunt in slot 6, 21 homes, 33 joins the one in slot 30.
            if ((i / kindCount) % 2 == 0 && lastNightgaunt != -1) {
                u.param[0] = 1;  // circling its nightgaunt, at the first place
                u.param[1] = lastNightgaunt;
                u.param[2] = 0;
                joinRing(game, i);
            } else {
                u.param[0] = 2;  // homing
            }
        }
        if (isMonster(u.type)) ++monsters;
    }
    // Kept in step with the units just made, because RandomPlayer takes a count of 0 as a cleared
    // floor.
    variables.common[CommonSlot::monstersLeft] = monsters;

    for (int i = 0; i < GameState::attackCount; ++i) {
        Attack& a = game.attacks[i];
        a = Attack{};
        a.alive = true;
        a.type = i % 2 == 0 ? Attack::Type::shot : Attack::Type::orbit;
        a.pos = somewhere();
        // An angle from -pi to pi gives each attack the same speed of 10 in a random direction.
        const double angle = M_PI * unit(random);
        a.vel = {10 * std::cos(angle), 10 * std::sin(angle)};
        a.param[0] = i % 8;
    }
    for (int i = 0; i < GameState::unitCount; ++i) {
        Unit& c = game.corpses[i];
        c = Unit{};
        c.alive = true;
        c.type = kinds[i % kindCount];
        c.pos = somewhere();
        c.vel = {3 * unit(random), 3 + 3 * unit(random)};
    }
}

RandomPlayer::RandomPlayer(std::uint32_t seed, int framesPerFloor)
    : random_(seed), framesPerFloor_(framesPerFloor) {}

// Returns -1 when no live monster is left. At equal distance the lowest slot wins, because the
// comparison is strict.
int RandomPlayer::nearestMonster(const GameState& game) const {
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 1; i < GameState::unitCount; ++i) {
        const Unit& u = game.units[i];
        if (!u.alive || !isMonster(u.type)) continue;
        const double d = std::hypot(u.pos.x - game.units[0].pos.x, u.pos.y - game.units[0].pos.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void RandomPlayer::walkTowards(const GameState& game, ScriptedInput& input, Vec2 target) {
    steerTowards(game.units[0], target, 3, input);
}

// Cases are handled in order of priority: end screen, dead player, title toggles, leaving,
// hunting, then wandering. Each early return skips the random draws below it, so a run repeats
// only with the same seed and the same course of the game.
void RandomPlayer::chooseInput(const GameState& game, ScriptedInput& input) {
    const auto chance = [this](int oneIn) { return std::uniform_int_distribution<int>(0, oneIn - 1)(random_) == 0; };
    const Unit& player = game.units[0];

    if (gameOver(game)) {
        // wasOver_ makes each finished game count once, however many frames its end screen lasts.
        if (!wasOver_) {
            if (player.alive) ++clearedGames; else ++lostGames;
            endFrames_ = 0;
            wasOver_ = true;
        }
        releaseMovement(input);
        // Tested for equality, so Esc is tapped on the 90th frame only and not again on the same
        // end screen.
        if (++endFrames_ == 90) input.tapKey(SDLK_ESCAPE);
        return;
    }
    wasOver_ = false;
    // floor_ starts at -1, so the first frame registers as a new floor; the increment below then
    // makes its frame number 1.
    if (game.floor != floor_) {
        if (game.floor == 1 && game.endless) ++endlessGames;
        floor_ = game.floor;
        framesOnFloor_ = 0;
        deepestFloor = std::max(deepestFloor, game.floor);
    }
    ++framesOnFloor_;
    if (!player.alive) return;

    // Once a clear is on record, two games in three go endless; the third is played in easy mode.
    if (game.floor == 0 && framesOnFloor_ == 1) ++titleVisits_;
    if (game.floor == 0 && framesOnFloor_ == 10) {
        if (titleVisits_ % 3 == 0) {
            if (!game.easyMode) input.tapKey(SDLK_F8);
        } else if (game.cleared && !game.endless) {
            input.tapKey(SDLK_F9);
        }
    }

    const std::int32_t monstersLeft = variables.common[CommonSlot::monstersLeft].get<std::int32_t>();
    // Endless games make straight for the stairs on the first ten floors, to get past them while the
    // player lives.
    const int stay = game.floor == 0 ? 120
                     : game.endless  ? (game.floor <= 10 ? 0 : framesPerFloor_ / 4)
                                     : framesPerFloor_;
    // With the default 900, stay is 120 on the title, 900 in a normal game and 225 from endless
    // floor 11 on. On endless floors 1 to 10 it is 0, so time is up from the first frame.
    const bool timeUp = framesOnFloor_ > stay;
    // The monster count is ignored on floor 0, so the title screen always gets its full stay.
    const bool leave = reachable(game.stairs) && (timeUp || (game.floor > 0 && monstersLeft == 0));
    const int target = nearestMonster(game);

    if (leave) {
        walkTowards(game, input, game.stairs);
        if (onStairs(game)) {
            input.pointAtWorld(game.stairs.x, game.stairs.y);
            input.click(SDL_BUTTON_LEFT);
        }
        return;
    }

    // Floor 10 of a normal game has no way down: once the time is up, hunt what is left.
    const bool hunt = timeUp && target != -1;
    if (hunt) {
        const Vec2 to = game.units[target].pos;
        const double d = std::hypot(to.x - player.pos.x, to.y - player.pos.y);
        // Keeps between 50 and 90 from the monster. When too close, it walks towards the monster's
        // mirror image: player at (0, 0) and monster at (30, 0) give the target (-30, 0).
        if (d > 90) walkTowards(game, input, to);
        else if (d < 50) walkTowards(game, input, {2 * player.pos.x - to.x, 2 * player.pos.y - to.y});
        else releaseMovement(input);
    } else {
        // The count is tested before it is lowered, so a draw of 10 lasts 11 frames, including the
        // one that draws it.
        if (burstLeft_-- <= 0) {
            burstLeft_ = std::uniform_int_distribution<int>(10, 60)(random_);
            walkX_ = std::uniform_int_distribution<int>(-1, 1)(random_);
            walkY_ = std::uniform_int_distribution<int>(-1, 1)(random_);
            // About three bursts in four aim at the nearest monster, the rest at random points.
            aimAtMonsters_ = !chance(4);
        }
        releaseMovement(input);
        if (walkX_ > 0) input.holdKey(SDLK_d);
        if (walkX_ < 0) input.holdKey(SDLK_a);
        if (walkY_ > 0) input.holdKey(SDLK_w);
        if (walkY_ < 0) input.holdKey(SDLK_s);
    }

    if ((hunt || aimAtMonsters_) && target != -1) {
        input.pointAtWorld(game.units[target].pos.x, game.units[target].pos.y);
    } else {
        // These ranges map to pixels inside the 640 x 480 window: y = 240 becomes row 0 and y =
        // -239 row 479.
        input.pointAtWorld(std::uniform_real_distribution<double>(-320, 319)(random_),
                           std::uniform_real_distribution<double>(-239, 240)(random_));
    }
    if (chance(3)) input.click(SDL_BUTTON_LEFT);
    // The chance is drawn only when at least 10 shirataki are held: one frame in 60 on the hunt,
    // one in 300 otherwise.
    if (variables.common[CommonSlot::shiratakiCount].get<std::int32_t>() >= 10 && chance(hunt ? 60 : 300))
        input.click(SDL_BUTTON_RIGHT);
}

void RandomPlayer::step(GameState& game, ScriptedInput& input) {
    chooseInput(game, input);
    input.run(game);
}

}  // namespace testsupport
