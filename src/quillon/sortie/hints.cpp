// The texts of the end screens: labels, congratulations and the hints after a lost game.
#include "quillon/sortie/hints.hpp"

namespace quillon::sortie {

const std::u16string_view reachedFloorLabel = u"到達階： ";
const std::u16string_view scoreLabel = u"スコア： ";
const std::u16string_view clearedMessage = u"おめでとう！すごい！";
const std::u16string_view easyClearHint = u"\n（ノーマルモードでクリアすると……？）";
const std::u16string_view normalClearHint = u"\nタイトル画面でF9キーを押してみよう！";
const std::u16string_view backToTitle = u"\n\nEscで最初に戻る";

namespace {

// Row f holds the hint for floor f; floors 0 to 2 share the first monsters' hint.
constexpr std::u16string_view floorHints[] = {
    u"たこしらたき\\i[takoshirataki.png]は何も考えてないぞ！\n落ち着いてたおせ！",
    u"たこしらたき\\i[takoshirataki.png]は何も考えてないぞ！\n落ち着いてたおせ！",
    u"たこしらたき\\i[takoshirataki.png]は何も考えてないぞ！\n落ち着いてたおせ！",
    u"緑色のグール\\i[ghoul.png]は狙われると逃げ出すぞ！\n背後を見せるな！",
    u"レンの蜘蛛\\i[lengspider.png]は攻撃をジャンプで避ける！\n着地するときを狙え！",
    u"月の怪物\\i[moonbeast.png]はたこしらたき\\i[takoshirataki.png]を統率するぞ！\nしかしリーダーさえ倒せば……",
    u"巨大なガグ\\i[gug.png]はたくさん攻撃しないとたおせない！\n気を取られてザコにやられるな！",
    u"シャンタク鳥\\i[shantak.png]は攻撃をすばやく避ける！\n遠くから狙っても効かないぞ！",
    u"夜鬼\\i[nightgaunt.png]はフォークを８つ集めさせると危険だぞ！",
    u"夜鬼\\i[nightgaunt.png]はフォークを８つ集めさせると危険だぞ！",
    u"もうちょっと！あいつ\\i[shoggoth.png]がここのボスだ！",
};
constexpr std::int32_t hintedFloors = sizeof floorHints / sizeof floorHints[0];

}  // namespace

std::u16string_view lostGameHint(std::int32_t floor, bool endless) {
    if (endless) return {};
    if (floor < 0) floor = 0;
    if (floor > hintedFloors - 1) return u"あんたすごすぎ！";
    return floorHints[floor];
}

}  // namespace quillon::sortie
