// The game's one state record: player, monsters and pickups, corpses, projectiles, floor and generators.
#pragma once

#include <cstdint>
#include <limits>

#include "quillon/benris.hpp"

namespace quillon::sortie {

inline constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

struct Vec2 {
    double x = 0, y = 0;
};

struct Unit {
    enum class Type : std::int32_t {
        player = 0, takoshirataki = 1, ghoul = 2, lengSpider = 3, moonbeast = 4, gug = 5,
        shantak = 6, nightgaunt = 7, shoggoth = 8, blob = 9, fork = 10, shirataki = 11,
        lifeUp = 15,
    };

    Type type = Type::player;
    bool alive = false;
    Vec2 pos{0, 0};
    Vec2 vel{0, 0};
    double z = 0;
    double vz = 0;
    std::int32_t age = 0;
    bool facingRight = false;
    double param[8] = {notANumber, notANumber, notANumber, notANumber,
                       notANumber, notANumber, notANumber, notANumber};
};

struct Attack {
    enum class Type : std::int32_t { shot = 0, orbit = 1 };

    bool alive = false;
    Type type = Type::shot;
    std::int32_t age = 0;
    Vec2 pos{0, 0};
    Vec2 vel{0, 0};
    double param[8] = {notANumber, notANumber, notANumber, notANumber,
                       notANumber, notANumber, notANumber, notANumber};
};

// Which forks circle which nightgaunt, so that a ring count walks one nightgaunt's forks instead of
// every slot (behaviours/forkrings.cpp keeps it). Rebuilt from the units in the first ring count of
// each update and kept in step after that; entries that stopped circling are dropped when met.
struct ForkRings {
    static constexpr std::int32_t capacity = 1000;  // one list per unit slot that can own forks
    static constexpr std::int32_t neverBuilt = std::numeric_limits<std::int32_t>::min();

    std::int32_t builtFrame = neverBuilt;  // the update whose units the lists were rebuilt from
    std::int16_t head[capacity] = {};      // first fork slot of each owner's list, -1 when empty
    std::int16_t next[capacity] = {};
    std::int16_t previous[capacity] = {};
    std::int16_t owner[capacity] = {};     // the list a fork slot sits in, -1 when in none
};

// Book-keeping that spares the takoshirataki and the moonbeasts their scans over all 1000 unit slots
// (with 999 live units those scans would cost a million slot visits per update); behaviours/formation.cpp
// keeps it. Both tables give exactly what the plain scans in index order give; every entry is checked
// against the unit itself before it is used, so a stale entry costs a visit and never changes a result.
//
// All members start at zero, which is a valid empty state: a cleared GameState needs no set-up.
struct Formation {
    static constexpr int slots = 1000;

    // Slots holding a live moonbeast, ascending, as seen when slot `seenUpTo` acted in update
    // `seenFrame`. Within one update units act in ascending order and a unit turns into a moonbeast
    // only during its own turn, so the slots between the last look and the unit now acting are the
    // only ones that can have changed.
    bool seenValid = false;
    std::int32_t seenFrame = 0;
    std::int32_t seenUpTo = 0;
    std::int32_t moonbeastCount = 0;
    std::int16_t moonbeasts[slots] = {};

    // Followers filed by leader, each list ascending by slot. A takoshirataki is (re)filed whenever it
    // names its leader, the only way a unit comes to follow a moonbeast during play; the lists hold
    // slot + 1 so that 0 means none.
    std::int16_t firstFollower[slots] = {};  // per leader slot
    std::int16_t nextFollower[slots] = {};   // per follower slot
    std::int16_t filedUnder[slots] = {};     // per follower slot: leader slot + 1
};

struct GameState {
    static constexpr int unitCount = 1000;
    static constexpr int attackCount = 100;

    Unit units[unitCount];
    Unit corpses[unitCount];
    Attack attacks[attackCount];
    std::int32_t frame = 0;
    std::int32_t floor = 0;
    Generator rng;
    Vec2 stairs{notANumber, notANumber};
    Vec2 cursor{notANumber, notANumber};
    bool easyMode = false;
    bool cleared = false;
    bool endless = false;
    // The arrival grace assist, taken from assists at the reset and kept for the whole game, so that a
    // recording's header can say whether it was in force.
    bool arrivalGrace = false;
    Generator endlessRng;
    // Derived from units, not game state proper. Anything but a nightgaunt that makes circling forks
    // (a test setting up a ring) sets forkRings.builtFrame to ForkRings::neverBuilt afterwards.
    ForkRings forkRings;
    // Kept by the takoshirataki and moonbeast behaviours between units and updates; starts empty.
    Formation formation;
};

// The program's one game state, in static storage: about 270 KB, never a temporary on the stack.
GameState& gameState();

// Copies the initial image over game in place: every unit, corpse and attack at its defaults, integers
// 0, flags false, stairs and cursor not-a-number, generators unseeded.
void clearState(GameState& game);

// The common variables the HUD and the behaviours share.
enum CommonSlot : int {
    score = 0,
    shiratakiCount = 1,
    life = 2,
    damageCooldown = 3,
    monstersLeft = 4,
    shotFired = 5,
    specialFrame = 6,
    floorStartFrame = 7,
};
// Common slots the reset sets to 0 and nothing else reads or writes: free for a variable the game
// may need, as the design leaves them.
inline constexpr int firstUnusedSlot = 100;
inline constexpr int lastUnusedSlot = 105;

// The game's fixed actor slots.
namespace slot {
inline constexpr int background = 0;
inline constexpr int stairs = 100;
inline constexpr int aimBeam = 101;
inline constexpr int shadow = 1000;    // + unit slot
inline constexpr int unitSprite = 2000;  // + unit slot
inline constexpr int attackSprite = 3000;  // + attack slot
// The assists' marks (assists.hpp), above the units and attacks.
inline constexpr int stairsArrow = 3900;
inline constexpr int bossRing = 3901;
inline constexpr int bossPip = 3902;   // + 0..2, one per hit point
inline constexpr int title = 4000;
inline constexpr int floorLabel = 4001;
inline constexpr int scoreText = 4002;
inline constexpr int instructions = 4003;
inline constexpr int endPicture = 4004;
inline constexpr int endFloorText = 4005;
inline constexpr int endScoreText = 4006;
inline constexpr int endMessage = 4007;
inline constexpr int easyBadge = 4008;
inline constexpr int shiratakiIcon = 4009;
inline constexpr int shiratakiText = 4010;
inline constexpr int endlessBadge = 4011;
inline constexpr int heart = 4100;     // + 0..2
inline constexpr int corpse = 5000;    // + corpse slot
inline constexpr int curtain = 7000;
inline constexpr int blackRing = 7001;
inline constexpr int timerDial = 7002;
inline constexpr int timerHand = 7003;
inline constexpr int readyGo = 7004;
inline constexpr int crosshair = 7005;
inline constexpr int replayMark = 7006;  // "REPLAY" while a recording is played back
inline constexpr int bossBanner = 7007;  // "BOSS" as the boss's floor starts (assist), above the curtain
inline constexpr int newBestMark = 7008;  // the end screen's line for a run that enters the best runs
}  // namespace slot

// The HUD's right edge below the easy and endless badges, which take its top 64 rows: free for what
// the program shows beside the game (the mute icon), as the HUD point of a right-top anchor.
inline constexpr double freeHudCornerX = 632;
inline constexpr double freeHudCornerY = 410;

// Sprite sheet "chara.png": 16 x 16 cells, row r belongs to unit or attack type r.
namespace sheet {
inline constexpr int walkFrame(int type, int step) { return 16 * type + step; }
inline constexpr int corpseCell(int type) { return 16 * type + 6; }
inline constexpr int attackCell(int type, int step) { return 16 * type + 8 + step; }
inline constexpr int shadowCell = 192;
inline constexpr int fullHeart = 240;
inline constexpr int emptyHeart = 246;
}  // namespace sheet

}  // namespace quillon::sortie
