// The per-owner index of circling forks gives the same ring counts as walking every slot.
#include <random>

#include "quillon/sortie/behaviours/forkrings.hpp"
#include "quillon/sortie/behaviours/nightgaunt.hpp"
#include "quillon/sortie/flow.hpp"
#include "support/unit_world.hpp"

namespace behaviourtest {
namespace {

using quillon::sortie::countRing;
using quillon::sortie::ForkMode;
using quillon::sortie::joinRing;
using quillon::sortie::RingCount;

// The count as written for the nightgaunt: every slot in order, the last one wins a place.
RingCount scanRing(const GameState& game, int owner) {
    RingCount result;
    for (int i = 0; i < GameState::unitCount; ++i) {
        const Unit& u = game.units[i];
        if (u.alive && u.type == Unit::Type::fork && forkMode(u) == ForkMode::circlingOwner &&
            forkOwner(u) == owner) {
            ++result.count;
            result.ring[static_cast<int>(forkPlace(u))] = i;
        }
    }
    return result;
}

using ForkRingsTest = UnitWorld;

// Random forks are made, moved between owners, released, killed and replaced in between counts,
// both within one update (kept in step) and across updates (rebuilt).
TEST_F(ForkRingsTest, CountsAndPlacesMatchAScanOfEverySlot) {
    std::mt19937 random(7);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int owners[] = {3, 17, 500, 998};
    for (int round = 0; round < 3000; ++round) {
        if (pick(10) == 0) ++game().frame;
        const int slot = 1 + pick(GameState::unitCount - 1);
        Unit& unit = game().units[slot];
        const bool ownerSlot = slot == 3 || slot == 17 || slot == 500 || slot == 998;
        switch (pick(5)) {
        case 0:  // a nightgaunt makes a circling fork, possibly in a slot that held one before
            if (ownerSlot || unit.alive) break;
            unit = Unit{};
            unit.alive = true;
            unit.type = Unit::Type::fork;
            forkMode(unit) = ForkMode::circlingOwner;
            forkOwner(unit) = owners[pick(4)];
            forkPlace(unit) = pick(8);  // places may repeat: the highest slot must win
            joinRing(game(), slot);
            break;
        case 1:  // defeated
            if (!ownerSlot) unit.alive = false;
            break;
        case 2:  // released
            if (!ownerSlot) {
                forkMode(unit) = ForkMode::flyingFree;
                forkOwner(unit) = forkPlace(unit) = 0;
            }
            break;
        case 3:  // the slot becomes another kind (a blob hatching there)
            if (!ownerSlot && !unit.alive) {
                unit = Unit{};
                unit.alive = true;
                unit.type = Unit::Type::ghoul;
                forkMode(unit) = ForkMode::circlingOwner;  // params that would make a fork circle
                forkOwner(unit) = owners[pick(4)];
            }
            break;
        default: {
            const int owner = owners[pick(4)];
            const RingCount expected = scanRing(game(), owner);
            const RingCount counted = countRing(game(), owner);
            ASSERT_EQ(counted.count, expected.count) << "round " << round;
            for (int j = 0; j < 8; ++j) ASSERT_EQ(counted.ring[j], expected.ring[j]) << "round " << round;
        }
        }
    }
}

// A new game may reach the same update number as the last count of the old one; the reset must not
// leave an index behind that then passes for fresh.
TEST_F(ForkRingsTest, AResetForgetsTheIndex) {
    game().frame = 5;
    countRing(game(), 3);
    quillon::sortie::resetGame(game());
    game().frame = 5;
    for (const int slot : {40, 41}) {
        Unit& fork = game().units[slot];
        fork.alive = true;
        fork.type = Unit::Type::fork;
        forkMode(fork) = ForkMode::circlingOwner;
        forkOwner(fork) = 3;
        forkPlace(fork) = slot - 40;
    }
    EXPECT_EQ(countRing(game(), 3).count, 2);
}

}  // namespace
}  // namespace behaviourtest
