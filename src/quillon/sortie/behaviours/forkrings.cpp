// Per-owner lists of circling forks: rebuilt once per update, kept in step by the nightgaunts.
#include "quillon/sortie/behaviours/forkrings.hpp"

#include <algorithm>
#include <cstdint>

#include "quillon/sortie/behaviours/nightgaunt.hpp"

namespace quillon::sortie {

static_assert(ForkRings::capacity == GameState::unitCount, "one list per unit slot");

namespace {

// The index a circling fork's owner names, or -1 when it can equal no slot index at all.
int ownerSlot(const Unit& fork) {
    const double owner = forkOwner(fork);
    if (!(owner >= 0 && owner < ForkRings::capacity)) return -1;
    const int slot = static_cast<int>(owner);
    return slot == owner ? slot : -1;
}

bool circling(const Unit& unit) {
    return unit.alive && unit.type == Unit::Type::fork && forkMode(unit) == ForkMode::circlingOwner;
}

void unlink(ForkRings& rings, int fork) {
    const int owner = rings.owner[fork];
    if (owner == -1) return;
    const int before = rings.previous[fork];
    const int after = rings.next[fork];
    if (before == -1) rings.head[owner] = static_cast<std::int16_t>(after);
    else rings.next[before] = static_cast<std::int16_t>(after);
    if (after != -1) rings.previous[after] = static_cast<std::int16_t>(before);
    rings.owner[fork] = -1;
}

void link(ForkRings& rings, int fork, int owner) {
    unlink(rings, fork);
    const int first = rings.head[owner];
    rings.owner[fork] = static_cast<std::int16_t>(owner);
    rings.previous[fork] = -1;
    rings.next[fork] = static_cast<std::int16_t>(first);
    if (first != -1) rings.previous[first] = static_cast<std::int16_t>(fork);
    rings.head[owner] = static_cast<std::int16_t>(fork);
}

// Whatever changed the units between updates (defeats, a new floor, a reset, a test) is read afresh.
void rebuild(GameState& game) {
    ForkRings& rings = game.forkRings;
    std::fill(std::begin(rings.head), std::end(rings.head), -1);
    std::fill(std::begin(rings.owner), std::end(rings.owner), -1);
    for (int i = 0; i < GameState::unitCount; ++i) {
        if (!circling(game.units[i])) continue;
        const int owner = ownerSlot(game.units[i]);
        if (owner != -1) link(rings, i, owner);
    }
    rings.builtFrame = game.frame;
}

}  // namespace

RingCount countRing(GameState& game, int owner) {
    ForkRings& rings = game.forkRings;
    if (rings.builtFrame != game.frame) rebuild(game);
    RingCount result;
    // A list may still hold forks defeated, released or replaced since they joined; they are
    // dropped here, so the list never misses a fork and never counts a stale one.
    for (int i = rings.head[owner]; i != -1;) {
        const int following = rings.next[i];
        const Unit& fork = game.units[i];
        if (circling(fork) && forkOwner(fork) == owner) {
            ++result.count;
            // Places are 0..7 as the nightgaunt hands them out; anything else takes no place.
            const double place = forkPlace(fork);
            if (place > -1 && place < 8) {
                int& held = result.ring[static_cast<int>(place)];
                held = std::max(held, i);
            }
        } else {
            unlink(rings, i);
        }
        i = following;
    }
    return result;
}

void joinRing(GameState& game, int fork) {
    if (game.forkRings.builtFrame != game.frame) {
        rebuild(game);  // takes the new fork in with the rest
        return;
    }
    const int owner = ownerSlot(game.units[fork]);
    if (owner != -1) link(game.forkRings, fork, owner);
}

}  // namespace quillon::sortie
