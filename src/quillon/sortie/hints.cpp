// The texts of the end screens: labels, congratulations and the hints after a lost game.
#include "quillon/sortie/hints.hpp"

namespace quillon::sortie {

// TRANSLATORS: the end screen's texts, 24 pixels high, centred as one block: a line holds about
// 48 half-width characters. "\n" breaks a line; "\i[name.png]" draws that monster's picture in
// the text and stays as it is.
const Translated reachedFloorLabel(N_("到達階： "));
const Translated scoreLabel(N_("スコア： "));
const Translated clearedMessage(N_("おめでとう！すごい！"));
const Translated easyClearHint(N_("\n（ノーマルモードでクリアすると……？）"));
const Translated normalClearHint(N_("\nタイトル画面でF9キーを押してみよう！"));
const Translated backToTitle(N_("\n\nEscで最初に戻る"));

namespace {

const Translated takoshiratakiHint(N_("たこしらたき\\i[takoshirataki.png]は何も考えてないぞ！\n落ち着いてたおせ！"));
const Translated ghoulHint(N_("緑色のグール\\i[ghoul.png]は狙われると逃げ出すぞ！\n背後を見せるな！"));
const Translated lengSpiderHint(N_("レンの蜘蛛\\i[lengspider.png]は攻撃をジャンプで避ける！\n着地するときを狙え！"));
const Translated moonbeastHint(N_(
    "月の怪物\\i[moonbeast.png]はたこしらたき\\i[takoshirataki.png]を統率するぞ！\nしかしリーダーさえ倒せば……"));
const Translated gugHint(N_("巨大なガグ\\i[gug.png]はたくさん攻撃しないとたおせない！\n気を取られてザコにやられるな！"));
const Translated shantakHint(N_("シャンタク鳥\\i[shantak.png]は攻撃をすばやく避ける！\n遠くから狙っても効かないぞ！"));
const Translated nightgauntHint(N_("夜鬼\\i[nightgaunt.png]はフォークを８つ集めさせると危険だぞ！"));
const Translated shoggothHint(N_("もうちょっと！あいつ\\i[shoggoth.png]がここのボスだ！"));
const Translated beyondHint(N_("あんたすごすぎ！"));

// Row f holds the hint for floor f; floors 0 to 2 share the first monsters' hint.
const Translated* const floorHints[] = {
    &takoshiratakiHint, &takoshiratakiHint, &takoshiratakiHint, &ghoulHint,      &lengSpiderHint, &moonbeastHint,
    &gugHint,           &shantakHint,       &nightgauntHint,    &nightgauntHint, &shoggothHint,
};
constexpr std::int32_t hintedFloors = sizeof floorHints / sizeof floorHints[0];

}  // namespace

std::u16string_view lostGameHint(std::int32_t floor, bool endless) {
    if (endless) return {};
    if (floor < 0) floor = 0;
    if (floor > hintedFloors - 1) return beyondHint;
    return *floorHints[floor];
}

}  // namespace quillon::sortie
