// The boss marker assist: ring, hit point pips and the floor's banner.
#include "quillon/sortie/bossmarker.hpp"

#include "quillon/benris.hpp"
#include "quillon/language.hpp"
#include "quillon/sortie/assists.hpp"
#include "quillon/system/variables.hpp"

namespace quillon::sortie {

using system::Actor;
using system::variables;

namespace {

// TRANSLATORS: a banner over the play field as the boss's floor starts, a few large letters.
const Translated bossBanner(N_("ボス"));

constexpr int bossFloor = 10;
constexpr int maxHitPoints = 3;         // a shoggoth's, before its first update sets them
constexpr std::int32_t bannerUpdates = 120;
constexpr Actor::Color markColour{1, 0.25, 0.2, 1};

const Unit* findBoss(const GameState& game) {
    for (int i = 1; i < GameState::unitCount; ++i) {
        if (game.units[i].alive && game.units[i].type == Unit::Type::shoggoth) return &game.units[i];
    }
    return nullptr;
}

void placeMarks(const Unit* boss) {
    Actor& ring = variables.actor[slot::bossRing];
    ring.visible = boss != nullptr;
    // Hit points are set by the shoggoth's first update (age 1); a frozen one has them all.
    const double hitPoints = boss == nullptr ? 0 : boss->age < 1 ? maxHitPoints : boss->param[0];
    for (int i = 0; i < maxHitPoints; ++i) variables.actor[slot::bossPip + i].visible = i < hitPoints;
    if (boss == nullptr) return;
    // Round the sprite, which stands on its feet at (x, y + z).
    const double middle = boss->pos.y + boss->z + 8;
    ring.position.x = boss->pos.x;
    ring.position.y = middle;
    for (int i = 0; i < maxHitPoints; ++i) {
        Actor& pip = variables.actor[slot::bossPip + i];
        pip.position.x = boss->pos.x + 11 * (i - 1);
        pip.position.y = middle + 24;
    }
}

void createMarks() {
    Actor& ring = createPicture(slot::bossRing, u"marks.png", false, BasePoint::center, 30, 30, 2, 2, 0, false);
    ring.color = markColour;
    ring.visible = false;
    for (int i = 0; i < maxHitPoints; ++i) {
        Actor& pip = createPicture(slot::bossPip + i, u"marks.png", false, BasePoint::center, 10, 10, 2, 2, 1, false);
        pip.color = markColour;
        pip.visible = false;
    }
    Actor& banner = createText(slot::bossBanner, bossBanner);
    banner.centerpoint = BasePoint::center;
    banner.position.x = 320;
    banner.position.y = 360;
    banner.scale.x = 48;
    banner.scale.y = 48;
    banner.visible = false;
}

}  // namespace

void bossMarkerStep(const GameState& game) {
    if (!assists.bossMarker) {
        for (const int number : {slot::bossRing, slot::bossPip, slot::bossPip + 1, slot::bossPip + 2, slot::bossBanner}) {
            variables.actor[number].died = true;
        }
        return;
    }
    if (variables.actor[slot::bossRing].died) createMarks();
    placeMarks(findBoss(game));
    Actor& banner = variables.actor[slot::bossBanner];
    const std::int32_t t = game.frame - intVar(CommonSlot::floorStartFrame);
    const bool wasVisible = banner.visible;
    banner.visible = game.floor == bossFloor && t >= 1 && t <= bannerUpdates;
    // Written as it appears, in the language then shown; its room was made at creation.
    if (banner.visible && !wasVisible) banner.value.assign(bossBanner.view());
}

}  // namespace quillon::sortie
