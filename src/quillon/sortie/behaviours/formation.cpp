// The moonbeast table and the follower lists behind the takoshirataki's leader search and the release.
#include "quillon/sortie/behaviours/formation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "quillon/sortie/behaviours/takoshirataki.hpp"
#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

namespace {

bool isMoonbeast(const Unit& unit) { return unit.alive && unit.type == Unit::Type::moonbeast; }

void rebuildMoonbeasts(GameState& game) {
    Formation& formation = game.formation;
    formation.moonbeastCount = 0;
    for (int slot = 0; slot < Formation::slots; ++slot) {
        if (isMoonbeast(game.units[slot])) {
            formation.moonbeasts[formation.moonbeastCount++] = static_cast<std::int16_t>(slot);
        }
    }
}

// Brings the entry of one slot in line with the unit there now.
void refreshMoonbeast(GameState& game, int slot) {
    Formation& formation = game.formation;
    std::int16_t* const begin = formation.moonbeasts;
    std::int16_t* const end = begin + formation.moonbeastCount;
    std::int16_t* const at = std::lower_bound(begin, end, slot);
    const bool listed = at != end && *at == slot;
    const bool wanted = isMoonbeast(game.units[slot]);
    if (wanted && !listed) {
        std::copy_backward(at, end, end + 1);
        *at = static_cast<std::int16_t>(slot);
        ++formation.moonbeastCount;
    } else if (!wanted && listed) {
        std::copy(at + 1, end, at);
        --formation.moonbeastCount;
    }
}

// The link that points at the first follower of `leader` whose slot is not below `slot`.
std::int16_t* followerLinkAt(Formation& formation, int leader, int slot) {
    std::int16_t* link = &formation.firstFollower[leader];
    while (*link != 0 && *link - 1 < slot) link = &formation.nextFollower[*link - 1];
    return link;
}

void unfile(Formation& formation, int slot) {
    const int leader = formation.filedUnder[slot] - 1;
    if (leader < 0) return;
    std::int16_t* const link = followerLinkAt(formation, leader, slot);
    *link = formation.nextFollower[slot];
    formation.nextFollower[slot] = 0;
    formation.filedUnder[slot] = 0;
}

}  // namespace

std::int32_t integerPart(double value) {
    constexpr std::int32_t noSlot = std::numeric_limits<std::int32_t>::min();
    // Compared so that NaN fails both tests and falls through to noSlot.
    if (value > -2147483649.0 && value < 2147483648.0) return static_cast<std::int32_t>(value);
    return noSlot;
}

int nearestMoonbeast(GameState& game, int index) {
    Formation& formation = game.formation;
    if (formation.seenValid && formation.seenFrame == game.frame && formation.seenUpTo < index) {
        for (int slot = formation.seenUpTo; slot <= index; ++slot) refreshMoonbeast(game, slot);
    } else {
        rebuildMoonbeasts(game);
    }
    formation.seenValid = true;
    formation.seenFrame = game.frame;
    formation.seenUpTo = index;

    const Vec2 from = game.units[index].pos;
    double best = 1000000;
    int nearest = -1;
    for (int i = 0; i < formation.moonbeastCount; ++i) {
        const int slot = formation.moonbeasts[i];
        const Vec2 to = game.units[slot].pos;
        const double distance = std::sqrt((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y));
        if (distance < best) {
            best = distance;
            nearest = slot;
        }
    }
    return nearest;
}

void fileFollower(GameState& game, int index, int leader) {
    Formation& formation = game.formation;
    const int wanted = leader >= 0 && leader < Formation::slots ? leader + 1 : 0;
    if (formation.filedUnder[index] == wanted) return;
    unfile(formation, index);
    if (wanted == 0) return;
    std::int16_t* const link = followerLinkAt(formation, leader, index);
    formation.nextFollower[index] = *link;
    *link = static_cast<std::int16_t>(index + 1);
    formation.filedUnder[index] = static_cast<std::int16_t>(wanted);
}

int releaseFollower(GameState& game, int leader) {
    Formation& formation = game.formation;
    std::int16_t* link = &formation.firstFollower[leader];
    while (*link != 0) {
        const int slot = *link - 1;
        Unit& unit = game.units[slot];
        if (!unit.alive || unit.type != Unit::Type::takoshirataki ||
            integerPart(takoshiratakiLeader(unit)) != leader) {
            // Gone, turned into a pickup, or no longer naming this leader: drop the entry. It is
            // filed again when a takoshirataki in this slot next names a leader.
            *link = formation.nextFollower[slot];
            formation.nextFollower[slot] = 0;
            formation.filedUnder[slot] = 0;
            continue;
        }
        double& released = takoshiratakiReleased(unit);
        if (released != 1) {
            released = 1;
            return slot;
        }
        link = &formation.nextFollower[slot];
    }
    return -1;
}

}  // namespace quillon::sortie
