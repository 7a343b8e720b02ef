// The reset, the HUD, the title toggles, the end screens, the save record and the way back to the title.
#include <SDL/SDL_keysym.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "quillon/sortie/behaviours/dispatch.hpp"
#include "quillon/sortie/floors.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/hints.hpp"
#include "quillon/sortie/statehash.hpp"
#include "quillon/system/variables.hpp"
#include "support/built_catalogues.hpp"
#include "support/game_fixture.hpp"

namespace {

using namespace quillon::sortie;
using quillon::intVar;
using quillon::system::Actor;
using quillon::system::variables;

// Takes the game through what surrounds the floors: the reset, the title toggles, the HUD, and the
// end screen with its record file. Tests set up a situation by writing game fields and variables
// or through the helpers, run an update, and then read the actor table, where the update leaves
// what is shown. The record links one game to the next: a normal clear writes save.txt, resetGame
// reads it into game.cleared, and that flag lets F9 switch endless mode on. The order of write,
// reset and key press therefore matters.
std::string fileContent(const char* name) {
    std::ifstream file(name, std::ios::binary);
    // Keeps an absent file apart from an empty one, which reads as an empty string.
    if (!file) return "<missing>";
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void writeFile(const char* name, const std::string& content) {
    // The temporary stream closes at the end of the statement, so the content is written out
    // before the caller goes on; what the file held before is replaced.
    std::ofstream(name, std::ios::binary) << content;
}

class Flow : public testsupport::GameTest {
protected:
    // A normal or easy game with floor 10's last monster gone.
    void clearFloorTen() {
        game.floor = 10;
        variables.common[CommonSlot::monstersLeft] = std::int32_t{0};
    }
    void loseTheGame() {
        game.frame = 1000;
        for (int i = 0; i < 3; ++i) {
            // The cooldown is set to 0 first so that it cannot shield the player; three hits take
            // the life from 3 to 0.
            variables.common[CommonSlot::damageCooldown] = std::int32_t{0};
            changeLife(game, 1);
        }
        // Failing here leaves only this helper; the calling test carries on.
        ASSERT_FALSE(game.units[0].alive);
    }
    const Actor& actor(int slot) { return variables.actor[slot]; }
};

TEST_F(Flow, FreshResetAndItsFirstUpdates) {
    EXPECT_EQ(game.floor, 0);
    EXPECT_EQ(game.frame, 0);
    EXPECT_TRUE(game.units[0].alive);
    EXPECT_EQ(game.units[0].pos.x, 0);
    EXPECT_EQ(game.units[0].pos.y, 0);
    EXPECT_EQ(game.stairs.x, 0);
    EXPECT_EQ(game.stairs.y, -120);
    EXPECT_EQ(game.rng.current(), 2357136044u);
    EXPECT_FALSE(game.cleared);
    const std::int32_t expected[] = {0, 0, 3, 0, 0, 0, -1000, -1000};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(intVar(i), expected[i]) << i;
    for (int i = 100; i <= 105; ++i) EXPECT_EQ(intVar(i), 0) << i;
    // The reset leaves this text, and the first update replaces it with the padded score.
    EXPECT_EQ(actor(slot::scoreText).value, u"\\>\\f[data]Score: 0");
    EXPECT_EQ(actor(slot::stairs).position.y, -120);
    EXPECT_EQ(actor(slot::title).position.y, 480);
    EXPECT_FALSE(actor(slot::unitSprite + 500).visible);
    EXPECT_EQ(actor(slot::shadow + 3).pic.num, sheet::shadowCell);
    EXPECT_EQ(actor(slot::readyGo).pic.y, 2);
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    input.run(game);
    EXPECT_EQ(actor(slot::floorLabel).value, u"B0F");
    EXPECT_EQ(actor(slot::floorLabel).type, Actor::Type::text);
    EXPECT_EQ(actor(slot::scoreText).value, u"Score 00000000");
    EXPECT_EQ(actor(slot::scoreText).position.x, 224);
    EXPECT_EQ(actor(slot::shiratakiText).value, u"\\>0");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(actor(slot::heart + i).pic.num, sheet::fullHeart);
    // One easing step: the distance to 480 is divided by 1.3, so from 0 the curtain comes to about
    // 110.77.
    EXPECT_NEAR(actor(slot::curtain).position.y, (0 - 480) / 1.3 + 480, 1e-9);
    EXPECT_FALSE(actor(slot::endPicture).visible);
    EXPECT_EQ(intVar(CommonSlot::damageCooldown), -1);

    input.run(game);
    EXPECT_EQ(actor(slot::shiratakiText).value, u"\\>10");
}

TEST_F(Flow, ScoreIsZeroPaddedToEightDigitsAndHeartsEmpty) {
    struct Case { std::int32_t score, life; std::u16string text; };
    // Eight digits are a minimum: 1200 is padded to 00001200, while the nine digits of 123456789
    // are shown in full.
    const Case cases[] = {{1200, 2, u"Score 00001200"}, {99999999, 1, u"Score 99999999"},
                          {123456789, 0, u"Score 123456789"}};
    for (const Case& c : cases) {
        variables.common[CommonSlot::score] = c.score;
        variables.common[CommonSlot::life] = c.life;
        input.run(game);
        EXPECT_EQ(actor(slot::scoreText).value, c.text);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(actor(slot::heart + i).pic.num, i < c.life ? sheet::fullHeart : sheet::emptyHeart);
    }
}

TEST_F(Flow, TitleFallsBouncesAndRestsAtExactly128) {
    int bounces = 0;
    double previousSpeed = 0;
    for (int n = 0; n < 600; ++n) {
        input.run(game);
        // A bounce is the change from falling (negative speed) to rising between two updates.
        if (previousSpeed < 0 && titleSpeed > 0) ++bounces;
        previousSpeed = titleSpeed;
    }
    EXPECT_GT(bounces, 0);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(actor(slot::title).position.y, 128);
        EXPECT_EQ(titleSpeed, 0);
        input.run(game);
    }
    resetGame(game);
    EXPECT_EQ(actor(slot::title).position.y, 480) << "a later reset drops it again";
}

TEST_F(Flow, EasyModeTogglesOnlyOnTheTitleAndOnlyOnThePress) {
    input.holdKey(SDLK_F8);
    input.run(game, 5);
    EXPECT_TRUE(game.easyMode);
    EXPECT_TRUE(actor(slot::easyBadge).visible);
    // An update with the key up must come between, so that the tap counts as a new press.
    input.releaseKey(SDLK_F8);
    input.run(game);
    input.tapKey(SDLK_F8);
    input.run(game);
    EXPECT_FALSE(game.easyMode);
    // Now the game is on floor 1, where the same key must leave the mode alone.
    setUpFloor(game);
    input.run(game);
    input.tapKey(SDLK_F8);
    input.run(game);
    EXPECT_FALSE(game.easyMode);
}

TEST_F(Flow, NormalClearWritesTheRecordOnceAndUnlocksEndlessMode) {
    input.tapKey(SDLK_F9);
    input.run(game);
    EXPECT_FALSE(game.endless) << "no cleared game on record yet";

    clearFloorTen();
    input.run(game);
    EXPECT_EQ(fileContent("save.txt"), "gameclear");
    EXPECT_TRUE(actor(slot::endPicture).visible);
    EXPECT_EQ(actor(slot::endPicture).value, u"gameclear.png");
    std::u16string message(clearedMessage);
    message.append(normalClearHint).append(backToTitle);
    EXPECT_EQ(actor(slot::endMessage).value, message);
    EXPECT_EQ(actor(slot::endFloorText).value, u"到達階： 10");
    EXPECT_EQ(actor(slot::endScoreText).value, u"スコア： 0");
    EXPECT_EQ(actor(slot::endScoreText).position.y, 240 - 32);
    EXPECT_EQ(actor(slot::endMessage).position.y, 240 - 80);

    // With the file gone, a second write during the ten updates would show up as a new one.
    std::remove("save.txt");
    input.run(game, 10);
    EXPECT_EQ(fileContent("save.txt"), "<missing>") << "the one-time actions run once per game";

    // The record is put back first, as the reset is where it is read; F9 then works on the title.
    writeFile("save.txt", "gameclear");
    resetGame(game);
    EXPECT_TRUE(game.cleared);
    input.tapKey(SDLK_F9);
    input.run(game);
    EXPECT_TRUE(game.endless);
    EXPECT_TRUE(actor(slot::endlessBadge).visible);
}

TEST_F(Flow, EasyClearLeavesNoRecordAndHintsAtNormalMode) {
    game.easyMode = true;
    clearFloorTen();
    input.run(game);
    EXPECT_EQ(fileContent("save.txt"), "<missing>");
    std::u16string message(clearedMessage);
    message.append(easyClearHint).append(backToTitle);
    EXPECT_EQ(actor(slot::endMessage).value, message);
}

TEST_F(Flow, OnlyTheExactNineBytesCountAsARecord) {
    struct Case { std::string content; bool cleared; };
    // One byte too many, one too few, no bytes and another letter case all fail; the comparison is
    // with the whole content.
    for (const Case& c : {Case{"gameclear", true}, Case{"gameclear\n", false}, Case{"gameclea", false},
                          Case{"", false}, Case{"GAMECLEAR", false}}) {
        writeFile("save.txt", c.content);
        resetGame(game);
        EXPECT_EQ(game.cleared, c.cleared) << c.content;
    }
}

TEST_F(Flow, LostGameShowsTheFloorsHintAndNoRecord) {
    // The hint names the monster of the floor by its inline picture.
    struct Case { std::int32_t floor; bool endless; std::u16string_view start; };
    // Beyond floor 10 a normal game gets its own praise, while an endless one has no hint and
    // opens at once with the way back to the title.
    const Case cases[] = {
        {1, false, u"たこしらたき\\i[takoshirataki.png]"},  {2, false, u"たこしらたき\\i[takoshirataki.png]"},
        {3, false, u"緑色のグール\\i[ghoul.png]"},          {4, false, u"レンの蜘蛛\\i[lengspider.png]"},
        {5, false, u"月の怪物\\i[moonbeast.png]"},          {6, false, u"巨大なガグ\\i[gug.png]"},
        {7, false, u"シャンタク鳥\\i[shantak.png]"},        {8, false, u"夜鬼\\i[nightgaunt.png]"},
        {9, false, u"夜鬼\\i[nightgaunt.png]"},             {10, false, u"もうちょっと！あいつ\\i[shoggoth.png]"},
        {12, false, u"あんたすごすぎ！\n\nEsc"},             {12, true, u"\n\nEscで最初に戻る"},
    };
    for (const Case& c : cases) {
        // The reset goes back to floor 0 and revives the player, so the case's floor is set after
        // it and the loss comes last.
        resetGame(game);
        game.floor = c.floor;
        game.endless = c.endless;
        loseTheGame();
        input.run(game);
        const std::u16string& message = actor(slot::endMessage).value;
        EXPECT_EQ(message.substr(0, c.start.size()), c.start) << c.floor;
        EXPECT_EQ(message.substr(message.size() - backToTitle.view().size()), backToTitle.view()) << c.floor;
        EXPECT_EQ(actor(slot::endPicture).value, u"gameover.png");
        EXPECT_EQ(actor(slot::endMessage).type, Actor::Type::text);
        EXPECT_EQ(Mix_PlayingMusic(), 0);
    }
    EXPECT_EQ(fileContent("save.txt"), "<missing>");
}

TEST_F(Flow, InEnglishTheEndScreenKeepsTheMonstersPicturesAndTheSameState) {
    // The lambda runs at once, so this game is over and hashed before the language changes below;
    // the second game repeats the same steps after a reset.
    const std::uint64_t japanese = [this] {
        setUpFloor(game);
        loseTheGame();
        input.run(game, 3);
        return hashState(game);
    }();
    const testsupport::LanguageForTest english("en");
    resetGame(game);
    setUpFloor(game);
    loseTheGame();
    input.run(game, 3);
    EXPECT_EQ(actor(slot::endFloorText).value, u"Floor reached: 1");
    EXPECT_EQ(actor(slot::endScoreText).value, u"Score: 0");
    EXPECT_EQ(actor(slot::endMessage).value, u"The takoshirataki\\i[takoshirataki.png] don't think at all!\n"
                                             u"Keep calm and take them down!\n\nEsc: back to the title");
    EXPECT_EQ(hashState(game), japanese) << "the texts are cosmetic";

    // The game is already lost: the message follows game.floor at the update, not the floor of the
    // loss. The floor 5 hint shows two monsters, so both pictures must be there.
    game.floor = 5;
    input.run(game);
    const std::u16string& moonbeast = actor(slot::endMessage).value;
    EXPECT_NE(moonbeast.find(u"\\i[moonbeast.png]"), std::u16string::npos);
    EXPECT_NE(moonbeast.find(u"\\i[takoshirataki.png]"), std::u16string::npos);
}

TEST_F(Flow, EscapeOnTheEndScreenResetsWithinTheUpdate) {
    setUpFloor(game);
    variables.common[CommonSlot::score] = std::int32_t{4200};
    loseTheGame();
    input.run(game, 3);
    ASSERT_TRUE(actor(slot::endPicture).visible);
    // The reset happens inside this update, and what follows the reset in it must not bring the
    // frame on or show the end screen again.
    input.tapKey(SDLK_ESCAPE);
    input.run(game);
    EXPECT_EQ(game.floor, 0);
    EXPECT_EQ(game.frame, 0) << "the rest of the update ran on the fresh state";
    EXPECT_TRUE(game.units[0].alive);
    EXPECT_EQ(intVar(CommonSlot::life), 3);
    EXPECT_EQ(intVar(CommonSlot::score), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_FALSE(actor(slot::endPicture).visible);
    EXPECT_EQ(actor(slot::endPicture).position.y, 100);
    input.run(game);
    EXPECT_FALSE(actor(slot::endPicture).visible);
    EXPECT_EQ(game.frame, 1);
}

TEST_F(Flow, EndPictureShakesDuringHalfOfEverySecond) {
    loseTheGame();
    int shaken = 0, still = 0;
    // Sixty updates are one full turn of the sine at 6 degrees per frame, about 30 in each half.
    for (int n = 0; n < 60; ++n) {
        input.run(game);
        const bool moved = actor(slot::endPicture).position.x != 0 || actor(slot::endPicture).position.y != 100;
        (moved ? shaken : still) += 1;
        // Stillness is certain only in the half where the sine is not positive: frame 1005 is at
        // 6030 degrees, the same as 270, so the sine is -1 and nothing shakes. The other half is
        // merely counted.
        if (std::sin(game.frame * 6 * M_PI / 180) <= 0) {
            EXPECT_FALSE(moved) << game.frame;
        }
    }
    EXPECT_GT(shaken, 25);
    EXPECT_GT(still, 25);
}

}  // namespace
