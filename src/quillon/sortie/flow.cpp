// The game's entry from the frame loop: the reset that builds a fresh game and the per-frame update.
#include "quillon/sortie/flow.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "quillon/sortie/assists.hpp"
#include "quillon/sortie/bossmarker.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/floors.hpp"
#include "quillon/sortie/hints.hpp"
#include "quillon/sortie/savefile.hpp"
#include "quillon/sortie/sound.hpp"
#include "quillon/sortie/stairsbeacon.hpp"
#include "quillon/sortie/trigonometry.hpp"
#include "quillon/sortie/units.hpp"
#include "quillon/sortie/weapons.hpp"
#include "quillon/system/variables.hpp"
#include "util/utf.hpp"

namespace quillon::sortie {

using system::Actor;
using system::variables;

double titleSpeed = 0;
bool endScreenArmed = true;

namespace {

constexpr std::u16string_view clearMusic = u"hito_ge_kansei02.ogg";

// The HUD texts are rewritten in place every update: their buffers keep their room, so this does
// not allocate once a text has been as long before.
void writeText(Actor& actor, std::u16string_view before, std::int32_t value, std::u16string_view after = {}) {
    // An actor's value holds either a text or a picture's file name, and its type says which, so
    // the type is set along with it. The value is cleared first, so before and after must not be
    // views of this same string.
    std::u16string& text = actor.value;
    text.clear();
    text.append(before);
    util::appendDecimal(text, value);
    text.append(after);
    actor.type = Actor::Type::text;
}

// The decimal text of value, padded on the left with '0' to width characters.
void writePadded(Actor& actor, std::u16string_view before, std::int32_t value, std::size_t width) {
    writeText(actor, before, value);
    // The zeros go between the label and the number: 1234 at width 8 after "Score " gives "Score
    // 00001234". A number already as wide as that is left as it is.
    const std::size_t digits = actor.value.size() - before.size();
    if (digits < width) actor.value.insert(before.size(), width - digits, u'0');
}

// Runs on every reset and sets up the game's actors again, so what the last game did to their
// pictures, places and visibility doesn't carry over. It reads game.stairs, which must be set
// before the call. Units, corpses and shadows have one actor per unit slot, at the same offset i
// from their first slot.
void createActors(const GameState& game) {
    createPicture(slot::background, u"back.png", false, BasePoint::center, 640, 480, 1, 1, 0, false);
    for (int i = 0; i < GameState::unitCount; ++i) {
        createPicture(slot::unitSprite + i, u"chara.png", false, BasePoint::bottom, 16, 16, 16, 16, 0, false)
            .visible = false;
    }
    for (int i = 0; i < GameState::unitCount; ++i) {
        createPicture(slot::corpse + i, u"chara.png", false, BasePoint::center, 16, 16, 16, 16, 0, false)
            .visible = false;
    }
    for (int i = 0; i < GameState::unitCount; ++i) {
        createPicture(slot::shadow + i, u"chara.png", false, BasePoint::bottom, 16, 16, 16, 16,
                      sheet::shadowCell, false)
            .visible = false;
    }
    for (int i = 0; i < GameState::attackCount; ++i) {
        createPicture(slot::attackSprite + i, u"chara.png", false, BasePoint::bottom, 32, 32, 16, 16, 0, false)
            .visible = false;
    }
    for (int i = 0; i < 3; ++i) {
        Actor& heart = createPicture(slot::heart + i, u"chara.png", false, BasePoint::leftTop, 32, 32, 16, 16, 0, false);
        heart.pic.num = sheet::fullHeart;
        // Hearts are placed from the screen's centre, so -320, 240 is its top left corner and the
        // three stand at -320, -288 and -256. The actors created with true, such as the shirataki
        // icon below, count from the bottom left instead, where y 480 is the top edge.
        heart.position.x = -320 + 32 * i;
        heart.position.y = 240;
    }
    createPicture(slot::title, u"title.png", false, BasePoint::center, 256, 128, 1, 1, 0, false).position.y = 480;
    Actor& end = createPicture(slot::endPicture, u"gameover.png", false, BasePoint::center, 256, 128, 1, 1, 0, false);
    end.position.y = 128;
    end.visible = false;
    Actor& easy = createPicture(slot::easyBadge, u"easymode.png", false, BasePoint::rightTop, 128, 32, 1, 1, 0, false);
    easy.position.x = 320;
    easy.position.y = 240;
    easy.visible = false;
    for (const int text : {slot::endFloorText, slot::endScoreText, slot::endMessage}) {
        // The texts given here only fill the actors: endScreenStep writes the real ones before it
        // leaves these three visible.
        Actor& actor = createText(text, u"ア");
        actor.visible = false;
        actor.scale.x = 24;
        actor.scale.y = 24;
        actor.centerpoint = BasePoint::top;
        actor.position.x = 320;
    }
    createPicture(slot::instructions, u"setumeisho.png", false, BasePoint::center, 640, 480, 1, 1, 0, false);
    createText(slot::floorLabel, u"階層表示").position.y = 448;
    Actor& stairs = createPicture(slot::stairs, u"downstair.png", false, BasePoint::center, 16, 16, 1, 1, 0, false);
    stairs.position.x = game.stairs.x;
    stairs.position.y = game.stairs.y;
    createPicture(slot::aimBeam, u"target.png", false, BasePoint::bottom, 16, 256, 1, 1, 0, false);
    Actor& score = createText(slot::scoreText, u"\\>\\f[data]Score: 0");
    score.position.x = 96;
    score.position.y = 480;
    Actor& icon = createPicture(slot::shiratakiIcon, u"shirataki.png", true, BasePoint::leftTop, 64, 32, 1, 1, 0, false);
    icon.position.x = 96;
    icon.position.y = 480;
    Actor& count = createText(slot::shiratakiText, u"a");
    count.scale.x = 32;
    count.scale.y = 32;
    count.position.x = 160;
    count.position.y = 480;
    Actor& endless = createPicture(slot::endlessBadge, u"endless.png", true, BasePoint::leftTop, 128, 32, 1, 1, 0, false);
    endless.position.x = 512;
    endless.position.y = 448;
    endless.visible = false;
    createPicture(slot::curtain, u"curtain.png", false, BasePoint::center, 640, 480, 1, 1, 0, false);
    createPicture(slot::blackRing, u"blackring.png", false, BasePoint::center, 256, 256, 1, 1, 0, false).visible = false;
    // The countdown's sign (two cells: ready, go), dial and hand, in HUD coordinates at the centre.
    const auto countdownPart = [](int number, std::u16string_view name, double width, double height, int rows) {
        Actor& actor = createPicture(number, name, true, BasePoint::center, width, height, 1, rows, 0, false);
        actor.position.x = 320;
        actor.position.y = 240;
        actor.visible = false;
    };
    countdownPart(slot::readyGo, u"ready_go.png", 256, 128, 2);
    countdownPart(slot::timerDial, u"timer.png", 192, 192, 1);
    countdownPart(slot::timerHand, u"timerhand.png", 192, 192, 1);
    createPicture(slot::crosshair, u"targetcross.png", true, BasePoint::center, 32, 32, 1, 1, 0, false);
}

// Lets the title fall from y 480 and bounce at 128. The speed loses 2 percent and another 0.5 in
// each update, so every bounce is lower than the last, until one arrives at 6 or slower and the
// title stops. It runs during play as well, when setUpFloor has hidden the title, and then makes
// no sound.
void titleStep() {
    Actor& title = variables.actor[slot::title];
    titleSpeed = titleSpeed * 0.98 - 0.5;
    // At exactly 128 the title counts as landed: otherwise a resting title would sink to 127.5 and
    // be put back every other update.
    if (title.position.y <= 128) {
        if (std::abs(titleSpeed) > 6) {
            titleSpeed = -titleSpeed;  // bounce
            if (title.visible) playSound(u"hit_p06.wav");
        } else {
            titleSpeed = 0;
            title.position.y = 128;
        }
    }
    title.position.y += titleSpeed;
}

// Sets only the string; the caller marks the actor as a text.
void writeEndMessage(const GameState& game, bool cleared, std::u16string& text) {
    text.clear();
    if (cleared) {
        text.append(clearedMessage);
        text.append(game.easyMode ? easyClearHint : normalClearHint);
    } else {
        text.append(lostGameHint(game.floor, game.endless));
    }
    text.append(backToTitle);
}

// Call it only while gameOver holds: a live player then means the game was cleared, a dead one
// that it was lost. The actions behind endScreenArmed run once, in the first such update, while
// the texts, places and shake are set again in each one.
void endScreenStep(GameState& game) {
    const bool cleared = game.units[0].alive;
    Actor& picture = variables.actor[slot::endPicture];
    if (endScreenArmed) {
        if (cleared) {
            // An easy clear gets the picture and the music but isn't recorded, so it doesn't open
            // the endless mode.
            if (!game.easyMode) recordClear();
            picture.value.assign(u"gameclear.png");
            playMusic(clearMusic);
        } else {
            picture.value.assign(u"gameover.png");
        }
        picture.type = Actor::Type::picture;
        endScreenArmed = false;
    }
    Actor& floorText = variables.actor[slot::endFloorText];
    Actor& scoreText = variables.actor[slot::endScoreText];
    Actor& message = variables.actor[slot::endMessage];
    picture.visible = true;
    floorText.visible = true;
    scoreText.visible = true;
    message.visible = true;
    floorText.position.y = 240;
    for (Actor* text : {&floorText, &scoreText, &message}) {
        text->scale.x = 24;
        text->scale.y = 24;
    }
    message.centerpoint = BasePoint::top;
    scoreText.position.y = floorText.position.y - 32;
    message.position.y = floorText.position.y - 80;
    writeText(floorText, reachedFloorLabel, game.floor);
    writeText(scoreText, scoreLabel, intVar(CommonSlot::score));
    writeEndMessage(game, cleared, message.value);
    message.type = Actor::Type::text;

    // The rest of this update goes on with the fresh game. The end screen is armed again in the
    // next update, when gameOver is false and hideEndScreen runs.
    if (controls::pressedNow(controls::back)) resetGame(game);

    // The end picture shakes during one half of every 60 updates.
    picture.position.x = 0;
    picture.position.y = 100;
    // The sine turns once in 60 updates: frame 15 gives 5 pixels, frame 45 gives -5 and no shake.
    // While it shakes, each update takes two numbers from game.rng.
    const double strength = 5 * trig.sin(game.frame * 6 * M_PI / 180);
    if (strength > 0) {
        picture.position.x += uniformReal(-strength, strength, game.rng);
        picture.position.y += uniformReal(-strength, strength, game.rng);
    }
}

void hideEndScreen() {
    // Relies on the end screen's slots being numbered in one run from endPicture to endMessage.
    for (int i = slot::endPicture; i <= slot::endMessage; ++i) variables.actor[i].visible = false;
    endScreenArmed = true;
}

}  // namespace

// The player's death is tested first, so dying in the same update as the last monster is a loss.
// An endless game ends only by death.
bool gameOver(const GameState& game) {
    if (!game.units[0].alive) return true;
    return !game.endless && game.floor == 10 && intVar(CommonSlot::monstersLeft) == 0;
}

void resetGame(GameState& game) {
    clearState(game);
    // Must come first, as everything set below would be wiped by it. Both generators then start
    // from the same seed in every game, so the random numbers don't differ from one game to the
    // next by themselves.
    game.rng.seed(0);
    game.endlessRng.seed(0);
    playMusic(stageMusic);
    game.floor = 0;

    Unit& player = game.units[0];  // everything else is already at its initial value
    player.type = Unit::Type::player;
    player.alive = true;

    static constexpr std::int32_t startValues[] = {0, 0, 3, 0, 0, 0, -1000, -1000};  // score .. floorStartFrame
    for (int i = 0; i < 8; ++i) variables.common[i] = startValues[i];
    for (int i = firstUnusedSlot; i <= lastUnusedSlot; ++i) variables.common[i] = std::int32_t{0};

    // Read anew at each reset, so a clear recorded on the end screen allows the endless toggle
    // from the next title screen on.
    game.cleared = clearOnRecord();
    game.arrivalGrace = assists.arrivalGrace;
    game.stairs = {0, -120};
    createActors(game);
}

// The order of the steps matters. The score and floor are written before the units, attacks and
// stairs run, so a change made there shows one update later. gameOver is asked before unitStep for
// the same reason: a last kill brings the end screen in the next update. The cursor is read once,
// so aiming and the stairs use the same point.
void updateGame(GameState& game) {
    ++game.frame;
    variables.common[CommonSlot::damageCooldown] -= 1;
    game.cursor = controls::cursorInWorld();

    Actor& floorLabel = variables.actor[slot::floorLabel];
    floorLabel.scale.x = 32;
    floorLabel.scale.y = 32;
    writeText(floorLabel, u"B", game.floor, u"F");

    Actor& score = variables.actor[slot::scoreText];
    score.position.x = 224;
    score.scale.x = 32;
    score.scale.y = 32;
    writePadded(score, u"Score ", intVar(CommonSlot::score), 8);

    // Both modes can be switched only on floor 0, so a game keeps its mode once the first stairs
    // are taken.
    if (game.floor == 0 && controls::pressedNow(controls::easy)) {
        game.easyMode = !game.easyMode;
        playSound(u"power21.wav");
    }
    variables.actor[slot::easyBadge].visible = game.easyMode;
    if (game.floor == 0 && game.cleared && controls::pressedNow(controls::endless)) {
        game.endless = !game.endless;
        playSound(u"power21.wav");
    }
    variables.actor[slot::endlessBadge].visible = game.endless;

    writeText(variables.actor[slot::shiratakiText], u"\\>", intVar(CommonSlot::shiratakiCount));

    Actor& curtain = variables.actor[slot::curtain];
    // The distance to 480 shrinks by a factor of 1.3 in each update: from 0, where setUpFloor puts
    // the curtain, it goes to about 111, then 196.
    curtain.position.y = (curtain.position.y - 480) / 1.3 + 480;  // slides up out of view
    titleStep();

    if (gameOver(game)) {
        endScreenStep(game);
    } else {
        hideEndScreen();
    }

    unitStep(game);
    corpseStep(game);
    // Read after unitStep, so a life lost there shows at once. With 2 lives the first two hearts
    // are full and the third is empty.
    const std::int32_t lives = intVar(CommonSlot::life);
    for (int i = 0; i < 3; ++i) variables.actor[slot::heart + i].pic.num = i < lives ? sheet::fullHeart : sheet::emptyHeart;
    // Cleared for a dead player too, whose inputStep is skipped. unitStep has already run and saw
    // the last update's value.
    variables.common[CommonSlot::shotFired] = std::int32_t{0};
    if (game.units[0].alive) inputStep(game);
    // Comes after inputStep, so a special used on the title is paid back at once, even in the
    // update that goes down to floor 1.
    if (game.floor == 0) variables.common[CommonSlot::shiratakiCount] = std::int32_t{10};  // the title's free special
    attackStep(game);
    blackRingStep(game);
    // Comes before countdownStep, which would otherwise work from the old floor's start frame in
    // the update that takes the stairs.
    stairsStep(game);
    countdownStep(game);
    stairsBeaconStep(game);
    bossMarkerStep(game);
}

}  // namespace quillon::sortie
