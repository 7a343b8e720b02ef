// The registry's two fonts the game and its screens draw with, and the glyphs rendered before play.
#pragma once

#include <string>
#include <string_view>

namespace util {
class SDLTTFText;
}

namespace quillon {

// Registry fonts "main" and "data", set by loadFonts; owned by the registry.
extern util::SDLTTFText* mainFont;
extern util::SDLTTFText* dataFont;

// Glyphs of the "main" font rendered before the first frame: katakana, hiragana and common signs.
inline constexpr std::u16string_view preloadCharacters =
    u"アイウエオカキクケコサシスセソザジズゼゾタチツテトダヂヅデドナニヌネノハヒフヘホバビブベボ"
    u"パピプペポマミムメモヤヰユヱヨラリルレロワヲンァィゥェォヵヶャュョッ"
    u"あいうえおかきくけこさしすせそざじずぜぞたちつてとだぢづでどなにぬねのはひふへほばびぶべぼ"
    u"ぱぴぷぺぽまみむめもやゐゆゑよらりるれろわをんぁぃぅぇぉゃゅょっ"
    u"「」（）、。・￥；：＠ー＾！”＃＄％＆’＝?｜"
    u"`"
    u"｛｝＋＊＜＞？＿←→↑↓";

// Fetches both fonts from the registry and renders the preload characters in the main one, so that
// showing kana later needs no glyph rendering; in a language other than the source language also
// every character of the game's translated texts (printable ASCII among them, for the numbers and
// words written into them).
void loadFonts();

// The start-up font of util::Text; a font file that can't be read fails, as loadFonts does, with a
// line in the player's language that names it.
void startFont(const std::string& path, int pointSize);

}  // namespace quillon
