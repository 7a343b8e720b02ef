// Floors: emptying and filling a floor, the endless composition, the stairs and the start countdown.
#include "quillon/sortie/floors.hpp"

#include "quillon/sortie/arrivalgrace.hpp"
#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/field.hpp"
#include "quillon/sortie/sound.hpp"
#include "quillon/system/variables.hpp"

namespace quillon::sortie {

using system::variables;

namespace {

constexpr int shoggothKind = 7;  // index into FloorCounts
constexpr int trimmedKinds = 7;  // takoshirataki to nightgaunt; the boss count is never trimmed

// A random spot of the field outside the 256 x 256 box around the player (16 x 16 body).
Vec2 spotAwayFrom(Vec2 player, Generator& generator) {
    // A centre less than 136 from the player on both axes is drawn again (half of 256 plus half of
    // 16); exactly 136 passes, since overlaps is strict. Every retry takes two more numbers, x
    // before y, so the player's position affects the later draws from this generator.
    Vec2 spot;
    do {
        spot.x = uniformInt(field::left, field::right, generator);
        spot.y = uniformInt(field::bottom, field::top, generator);
    } while (overlaps(spot, 16, 16, player, 256, 256));
    return spot;
}

std::int64_t sumOf(const FloorCounts& counts, int first, int last) {
    std::int64_t sum = 0;
    for (int k = first; k <= last; ++k) sum += counts.count[k];
    return sum;
}

// Places the floor's units kind by kind into slots 1, 2, ...; the units beyond the last slot are
// dropped. Returns how many were placed.
std::int32_t placeMonsters(GameState& game, const FloorCounts& counts, Generator& generator) {
    // Slot 0 is the player's, so next - 1 is the number placed. When the slots run out, the later
    // kinds are the ones left out.
    int next = 1;
    for (int kind = 0; kind < placedKinds; ++kind) {
        for (std::int64_t n = 0; n < counts.count[kind]; ++n) {
            if (next == GameState::unitCount) return next - 1;
            Unit& unit = game.units[next++];
            unit.type = static_cast<Unit::Type>(kind + 1);
            unit.alive = true;
            unit.age = 0;
            for (double& p : unit.param) p = 0;
            unit.vel = {0, 0};
            unit.z = 0;
            unit.vz = 0;
            unit.pos = spotAwayFrom(game.units[0].pos, generator);
        }
    }
    return next - 1;
}

}  // namespace

std::int64_t FloorCounts::total() const { return sumOf(*this, 0, placedKinds - 1); }

FloorCounts composeEndlessFloor(std::int32_t n, Generator& generator) {
    FloorCounts counts;
    std::int64_t* const c = counts.count;
    const std::int32_t q = n / 10;
    const std::int32_t r = n % 10;
    std::int64_t target = n;
    if (r == 1) {
        c[0] = 40;
        target = 40;
    } else if (r == 5) {
        for (int k = 0; k < trimmedKinds; ++k) c[k] = n / 7;
    } else if (r == 0) {
        // Floor 20 gets 2 shoggoths and a target of 22. Kind 0 isn't drawn here, and the draws
        // repeat until the shoggoths and kinds 1 to 6 reach the target together.
        c[shoggothKind] = q;
        target = static_cast<std::int64_t>(n) + q;
        do {
            for (int k = 1; k < trimmedKinds; ++k) c[k] = uniformInt(0, static_cast<std::int32_t>(target), generator);
        } while (q + sumOf(counts, 1, trimmedKinds - 1) < target);
    } else {
        do {
            for (int k = 0; k < trimmedKinds; ++k) c[k] = uniformInt(0, n, generator);
        } while (sumOf(counts, 0, trimmedKinds - 1) < n);
    }

    // Trim the excess from the kinds in a random order; a shortfall (n mod 10 = 5) goes to the
    // first kind visited.
    std::int64_t excess = counts.total() - target;
    // Each kind visited gives up all it has until one holds more than the remaining excess. With
    // 18 too many and kinds of 10 and 9 visited first, the 10 become 0, leaving 8, and the 9
    // become 1. On floor 15 seven kinds of 2 make 14, so the excess is -1 and the first kind
    // becomes 3.
    for (RandomCover order(trimmedKinds, generator); !order.empty(); order.popFront()) {
        std::int64_t& count = c[order.front()];
        if (count > excess) {
            count -= excess;
            break;
        }
        excess -= count;
        count = 0;
    }
    c[0] += 10;
    return counts;
}

void setUpFloor(GameState& game) {
    static const Unit freeUnit{};
    static const Attack freeAttack{};
    // The player in slot 0 is kept, and its position decides where the stairs and monsters may go.
    for (int i = 1; i < GameState::unitCount; ++i) game.units[i] = freeUnit;
    for (Attack& attack : game.attacks) attack = freeAttack;

    game.stairs = spotAwayFrom(game.units[0].pos, game.rng);
    ++game.floor;
    // The spot was drawn all the same, so floor 10 takes the same draw from game.rng in either
    // mode. At -1000 a player inside the walls can't overlap the stairs.
    if (!game.endless && game.floor == tableFloors) game.stairs.x = -1000;  // the last floor has no way down

    std::int32_t placed;
    // An endless game uses the table too for its first ten floors. From floor 11 on endlessRng
    // draws the counts and the monsters' spots, while the stairs still come from game.rng.
    if (game.floor <= tableFloors) {
        FloorCounts counts;
        for (int k = 0; k < placedKinds; ++k) counts.count[k] = floorTable[game.floor - 1][k];
        placed = placeMonsters(game, counts, game.rng);
    } else {
        const FloorCounts counts = composeEndlessFloor(game.floor, game.endlessRng);
        placed = placeMonsters(game, counts, game.endlessRng);
    }
    // The number placed, not composed: gameOver waits for 0, which monsters dropped for lack of a
    // slot would never let it reach.
    variables.common[CommonSlot::monstersLeft] = placed;

    variables.actor[slot::title].visible = false;
    variables.actor[slot::instructions].visible = false;
    variables.actor[slot::curtain].position.y = 0;
    variables.common[CommonSlot::floorStartFrame] = game.frame;
    startArrivalGrace(game);
}

void stairsStep(GameState& game) {
    system::Actor& stairs = variables.actor[slot::stairs];
    stairs.position.x = game.stairs.x;
    stairs.position.y = game.stairs.y;
    // Only a press that begins in this update counts, so walking onto the stairs with the button
    // already down does nothing.
    if (playerOnStairs(game) && overlaps(game.cursor, 16, 16, game.stairs, 16, 16) &&
        controls::pressedNow(controls::takeStairs)) {
        setUpFloor(game);
        playSound(u"power14.wav");
    }
}

void countdownStep(GameState& game) {
    system::Actor& dial = variables.actor[slot::timerDial];
    system::Actor& hand = variables.actor[slot::timerHand];
    system::Actor& sign = variables.actor[slot::readyGo];
    // In the update that takes the stairs t is 0, and the sign appears in the next. After
    // resetGame the start frame is -1000, which puts t past 70 and keeps all three hidden.
    const std::int32_t t = game.frame - intVar(CommonSlot::floorStartFrame);
    if (t == 1) {
        sign.visible = true;
        sign.pic.num = 0;  // "READY"
        sign.scale.x = 256;
        sign.scale.y = 128;
        sign.color.a = 1;
        dial.visible = true;
        dial.color.a = 0.25;
        hand.visible = true;
        hand.color.a = 0.25;
    } else if (t < 60) {
        hand.roll.z = 6.0 * t;  // one turn in the frozen second
    } else if (t == 60) {
        hand.roll.z = 0;
        playSound(u"pi27.wav");
    } else if (t <= 70) {
        sign.pic.num = 1;  // "GO"
        sign.scale.x *= 1.05;
        sign.scale.y *= 1.05;
        // Ten updates, t = 61 to 70, take the sign's alpha from 1 and the other two from 0.25 to
        // about 0.
        sign.color.a -= 0.1;
        dial.color.a -= 0.025;
        hand.color.a -= 0.025;
    } else {
        dial.visible = false;
        hand.visible = false;
        sign.visible = false;
    }
}

}  // namespace quillon::sortie
