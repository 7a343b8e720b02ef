// The options screen's entries: each choice read from where it is kept and applied at once.
#include "app/player/optionentries.hpp"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "app/player/assistsettings.hpp"
#include "app/screens.hpp"
#include "quillon/catalogues.hpp"
#include "quillon/input/gamepad.hpp"
#include "quillon/input/inputsources.hpp"
#include "quillon/input/keybindings.hpp"
#include "quillon/language.hpp"
#include "quillon/shell/options.hpp"
#include "quillon/shell/optionsscreen.hpp"
#include "quillon/shell/settings.hpp"
#include "quillon/shell/volume.hpp"
#include "quillon/sortie/controls.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/window.hpp"
#include "util/exception.hpp"
#include "util/utf.hpp"

namespace app::player {

using namespace quillon;
using input::Gamepad;
using input::InputSources;
using input::KeyBindings;
using shell::OptionEntry;
using shell::Settings;
using sortie::Assists;
using Kind = OptionEntry::Kind;

namespace {

const Translated soundVolumeLabel(N_("効果音の音量"));
const Translated musicVolumeLabel(N_("音楽の音量"));
const Translated windowLabel(N_("ウィンドウ"));
const Translated autofireLabel(N_("オートファイア"));
const Translated autofireRateLabel(N_("オートファイアの速さ（発／秒）"));
const Translated languageLabel(N_("言語（次の起動から）"));
const Translated arrivalGraceLabel(N_("アシスト：到着直後は無敵"));
const Translated bossMarkerLabel(N_("アシスト：ボスの目印"));
const Translated stairsBeaconLabel(N_("アシスト：階段の案内"));
const Translated playerInViewLabel(N_("アシスト：自機をいちばん手前に"));
const Translated resetKeysLabel(N_("キーを初期設定にもどす"));
const Translated resetPadLabel(N_("パッドを初期設定にもどす"));
const Translated closeLabel(N_("もどる"));
// TRANSLATORS: values on the options screen.
const Translated offText(N_("オフ"));
const Translated onText(N_("オン"));
const Translated fullscreenText(N_("フルスクリーン"));
const Translated automaticText(N_("自動"));

std::u16string_view offOn(const int value) { return value != 0 ? onText : offText; }

// Volumes.
constexpr int volumeLevels = shell::Volume::loudest + 1;

// The window: 1x, 2x, fullscreen, in WindowMode's order; the shell writes the mode to the settings
// as it changes.
constexpr int windowModes = 3;
int windowChoice() { return static_cast<int>(windowMode()); }
void chooseWindow(const int value) { setWindowMode(static_cast<WindowMode>(value)); }
std::u16string_view windowText(const int value) {
    constexpr std::array<std::u16string_view, 2> scales = {u"1x", u"2x"};
    return value < 2 ? scales[value] : fullscreenText.view();
}

// Autofire.
int autofireChoice() { return InputSources::autofire ? 1 : 0; }
void chooseAutofire(const int value) {
    InputSources::autofire = value != 0;
    Settings::set("autofire", value != 0 ? "on" : "off");
}
// Shots a second that are whole frames apart at 60 frames a second, up to what a fast clicker reaches.
constexpr std::array<double, 9> rates = {1, 2, 3, 4, 5, 6, 7.5, 10, 12};
constexpr std::array<std::string_view, 9> rateNames = {"1", "2", "3", "4", "5", "6", "7.5", "10", "12"};
constexpr std::array<std::u16string_view, 9> rateTexts = {u"1", u"2", u"3", u"4", u"5", u"6", u"7.5", u"10", u"12"};
int rateChoice() {
    for (int i = 0; i < static_cast<int>(rates.size()); ++i) {
        if (std::lround(60 / rates[i]) == InputSources::autofirePeriod) return i;
    }
    return 6;  // a rate the file gives between two of the screen's: the screen starts at the default
}
void chooseRate(const int value) {
    InputSources::setAutofireRate(rates[value]);
    Settings::set("autofire_rate", rateNames[value]);
}
std::u16string_view rateText(const int value) { return rateTexts[value]; }

// The language: automatic (the locale's), then every language this build can show.
std::vector<std::string> languages;
std::vector<std::u16string> languageNames;
int languageChoice() {
    const std::string* const setting = Settings::find("language");
    if (setting == nullptr) return 0;
    for (int i = 0; i < static_cast<int>(languages.size()); ++i) {
        if (*setting == languages[i]) return i + 1;
    }
    return 0;
}
void chooseLanguage(const int value) { Settings::set("language", value == 0 ? "auto" : languages[value - 1]); }
std::u16string_view languageText(const int value) {
    return value == 0 ? automaticText.view() : std::u16string_view(languageNames[value - 1]);
}
// Each language's name in itself.
std::u16string nameOf(const std::string& code) {
    if (code == "ja") return u"日本語";
    if (code == "en") return u"English";
    return util::fromUtf8(code);
}

// The assists, each on or off.
template <bool Assists::*field>
int assistChoice() {
    return sortie::assists.*field ? 1 : 0;
}
template <bool Assists::*field>
void chooseAssist(const int value) {
    setAssist(field, value != 0);
}

// The defaults back, written where the file has a line for them.
void resetKeys() {
    KeyBindings::resetDefaults();
    for (int i = 0; i < KeyBindings::count(); ++i) {
        const std::string key = KeyBindings::settingsKey(i);
        if (Settings::has(key)) Settings::set(key, KeyBindings::keyName(KeyBindings::key(i)));
    }
}
void resetPad() {
    Gamepad::defaultMapping();
    for (int i = 0; i < Gamepad::actionCount(); ++i) {
        const std::string key = Gamepad::settingsKey(i);
        if (Settings::has(key)) Settings::set(key, Gamepad::mappingText(i));
    }
}

OptionEntry value(const Translated& label, int count, int (*get)(), void (*set)(int),
                  std::u16string_view (*text)(int) = nullptr) {
    return {Kind::value, &label, count, get, set, text};
}
template <bool Assists::*field>
OptionEntry assist(const Translated& label) {
    return value(label, 2, assistChoice<field>, chooseAssist<field>, offOn);
}
// A key or pad action's entry: its label and its index in the table of actions.
OptionEntry action(Kind kind, const Translated* label, int index) {
    return {kind, label, 0, nullptr, nullptr, nullptr, index};
}
OptionEntry command(const Translated& label, void (*run)()) {
    return {Kind::command, &label, 0, nullptr, nullptr, nullptr, 0, run};
}

// Besides the keys and the pad's actions: volumes, window, autofire and rate, language, four assists,
// two resets and back.
constexpr int fixedEntries = 13;
std::array<OptionEntry, fixedEntries + sortie::controls::keyActionCount + sortie::controls::pad::count> entries;
int entryCount = 0;

void add(const OptionEntry& entry) {
    UTIL_ENFORCE(entryCount < static_cast<int>(entries.size()));
    entries[entryCount++] = entry;
}

}  // namespace

void giveOptionEntries() {
    namespace controls = sortie::controls;
    languages = availableLanguages();
    languageNames.clear();
    for (const std::string& code : languages) languageNames.push_back(nameOf(code));

    entryCount = 0;
    add(value(soundVolumeLabel, volumeLevels, shell::Volume::sound, shell::Volume::setSound));
    add(value(musicVolumeLabel, volumeLevels, shell::Volume::music, shell::Volume::setMusic));
    add(value(windowLabel, windowModes, windowChoice, chooseWindow, windowText));
    add(value(autofireLabel, 2, autofireChoice, chooseAutofire, offOn));
    add(value(autofireRateLabel, static_cast<int>(rates.size()), rateChoice, chooseRate, rateText));
    const int languageCount = static_cast<int>(languages.size()) + 1;
    add(value(languageLabel, languageCount, languageChoice, chooseLanguage, languageText));
    add(assist<&Assists::arrivalGrace>(arrivalGraceLabel));
    add(assist<&Assists::bossMarker>(bossMarkerLabel));
    add(assist<&Assists::stairsBeacon>(stairsBeaconLabel));
    add(assist<&Assists::playerInView>(playerInViewLabel));
    for (int i = 0; i < controls::keyActionCount; ++i) {
        add(action(Kind::key, controls::keyActionLabels[i], i));
    }
    add(command(resetKeysLabel, resetKeys));
    for (int i = 0; i < controls::pad::count; ++i) {
        add(action(Kind::padAction, controls::padActionLabels[i], i));
    }
    add(command(resetPadLabel, resetPad));
    add(command(closeLabel, shell::Options::close));
    shell::Options::setEntries(entries.data(), entryCount);

    shell::Options::keys = {controls::options,  controls::back,      controls::walkUp, controls::walkDown,
                            controls::walkLeft, controls::walkRight, controls::choose, controls::shoot};
    // On the title, not over the best runs' table, which keeps O for nothing.
    shell::Options::opensHere = [] {
        const Screen top = topScreen();
        return top == Screen::title || top == Screen::pauseScreen;
    };
    shell::optionsHint = &controls::optionsHint;
}

}  // namespace app::player
