// The controls' texts for the screens, and where the pad aims and clicks in the game's world.
#include "quillon/sortie/controls.hpp"

#include "quillon/cursor.hpp"
#include "quillon/sortie/field.hpp"

namespace quillon::sortie::controls {

// TRANSLATORS: the pause screen's keys, about 56 half-width characters at most; "\>" at the start
// shows the line at once and stays.
const Translated pauseScreenKeys(N_("\\>P・Esc：つづける　T：タイトルへ　Q：おわる"));

// TRANSLATORS: the title screen's line at its bottom left; "B" is the pad's button.
const Translated optionsHint(N_("\\>O・パッドB：オプション"));

namespace {

// TRANSLATORS: the options screen's names of the keyboard's actions.
const Translated walkUpLabel(N_("上へ歩く"));
const Translated walkLeftLabel(N_("左へ歩く"));
const Translated walkDownLabel(N_("下へ歩く"));
const Translated walkRightLabel(N_("右へ歩く"));
const Translated shootLabel(N_("ショット"));
const Translated specialLabel(N_("スペシャル"));
const Translated stairsLabel(N_("階段を下りる"));
const Translated pauseLabel(N_("ポーズ"));
const Translated muteLabel(N_("消音"));
const Translated easyLabel(N_("イージーモード（タイトルで）"));
const Translated endlessLabel(N_("エンドレスモード（タイトルで）"));
// TRANSLATORS: the options screen's names of the pad's actions.
const Translated walkXLabel(N_("パッド：移動（左右）"));
const Translated walkYLabel(N_("パッド：移動（上下）"));
const Translated aimXLabel(N_("パッド：ねらい（左右）"));
const Translated aimYLabel(N_("パッド：ねらい（上下）"));
const Translated fireLabel(N_("パッド：ショット"));
const Translated padSpecialLabel(N_("パッド：スペシャル"));
const Translated padStairsLabel(N_("パッド：階段・決定"));
const Translated padPauseLabel(N_("パッド：ポーズ"));
const Translated backLabel(N_("パッド：もどる"));
const Translated padEasyLabel(N_("パッド：イージーモード"));
const Translated padEndlessLabel(N_("パッド：エンドレスモード"));
const Translated optionsLabel(N_("パッド：オプション"));
const Translated scoresLabel(N_("パッド：ベスト記録"));

void toLogical(Vec2 world, double& x, double& y) {
    x = world.x + 320;
    y = 240 - world.y;
}

}  // namespace

const Translated* const keyActionLabels[keyActionCount] = {
    &walkUpLabel, &walkLeftLabel, &walkDownLabel, &walkRightLabel, &shootLabel, &specialLabel,
    &stairsLabel, &pauseLabel,    &muteLabel,     &easyLabel,      &endlessLabel,
};

const Translated* const padActionLabels[pad::count] = {
    &walkXLabel, &walkYLabel,   &aimXLabel,    &aimYLabel,     &fireLabel,       &padSpecialLabel,
    &padStairsLabel, &padPauseLabel, &backLabel, &padEasyLabel, &padEndlessLabel, &optionsLabel,
    &scoresLabel,
};

Vec2 cursorInWorld() { return {static_cast<double>(Cursor::x - 320), static_cast<double>(240 - Cursor::y)}; }

bool padAimOrigin(const GameState& game, double& x, double& y) {
    const Unit& player = game.units[0];
    toLogical(player.pos, x, y);
    return player.alive;
}

bool padTarget(const GameState& game, const int action, double& x, double& y) {
    if (action != pad::stairs || !playerOnStairs(game)) return false;
    toLogical(game.stairs, x, y);
    return true;
}

}  // namespace quillon::sortie::controls
