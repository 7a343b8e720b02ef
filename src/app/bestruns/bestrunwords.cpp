// The best runs' texts, each marked for the catalogue where it is defined.
#include "app/bestruns/bestrunwords.hpp"

namespace app::bestruns {

using quillon::N_;
using quillon::Translated;

namespace {

const Translated modeTitles[modeCount] = {
    Translated(N_("ノーマルモード")), Translated(N_("イージーモード")), Translated(N_("エンドレスモード"))};
const Translated placeWords[entriesPerMode] = {
    Translated(N_("1位")), Translated(N_("2位")), Translated(N_("3位")), Translated(N_("4位")),
    Translated(N_("5位")), Translated(N_("6位")), Translated(N_("7位")), Translated(N_("8位")),
    Translated(N_("9位")), Translated(N_("10位"))};

}  // namespace

// TRANSLATORS: the end screen's line for a run that enters the best-runs table of its mode; {mode}
// is one of the three mode names and {place} one of the places, in the order the language needs.
const Translated newBestLine(N_("新記録！{mode} {place}"));
// TRANSLATORS: the best-runs table screen, opened with H on the title screen; its lines are about 50
// half-width characters wide at most.
const Translated bestRunsTitle(N_("ベスト記録"));
const Translated bestRunsKeys(N_("←→：モード　↑↓：えらぶ　Enter：見る　Esc：もどる"));
const Translated bestRunsHint(N_("H：ベスト記録"));
const Translated noRunsYet(N_("まだ記録がありません"));
const Translated notWatchable(N_("（録画なし）"));

std::u16string_view modeTitle(const Mode mode) { return modeTitles[static_cast<int>(mode)]; }

std::u16string_view placeWord(const int place) { return placeWords[place]; }

}  // namespace app::bestruns
