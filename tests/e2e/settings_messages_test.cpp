// What the real program says of a settings file as it starts: one line for each line it can't use,
// in the file's order whoever reads the key, in the player's language, saying what is wrong and what
// is used instead.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/game_process.hpp"

namespace {

using testsupport::exitTimeout;
using testsupport::windowTimeout;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Keys of every reader of the start-up: the language's, the window's, the assists', the shell's,
// the pad's and the keys', and a key nobody reads, a megabyte long.
const std::string everyReader = "sound_volume = 7\n"
                                "pad.walk_x = button 1\n" +
                                std::string(1 << 20, 'z') +
                                " = 1\n"
                                "key.walk_left = f5\n"
                                "sound_volume = 11\n"
                                "pad.fire = button 99\n"
                                "mute = maybe\n"
                                "window = 3x\n"
                                "this is no setting\n"
                                "assist.boss_marker = yes\n"
                                "language = fr\n";

TEST(SettingsMessages, EachRefusedLineInTheFilesOrderInThePlayersLanguage) {
    struct Case {
        const char* what;
        std::string file;
        const char* locale;
        // The lines on stderr; one ending in "*" is the start of its line.
        std::vector<std::string> expected;
    };
    const std::string z80 = std::string(80, 'z') + "...";
    const Case cases[] = {
        {"every reader, in English", everyReader, "en_US.UTF-8",
         {"settings.txt:2: pad.walk_x = button 1 takes one axis (\"axis N\"), being a stick's action; the default "
          "(axis 0) is kept",
          "settings.txt:3: unknown key \"" + z80 + "\" (the keys are: mute, autofire, language, *",
          "settings.txt:4: key.walk_left = f5 is a key the program keeps for itself; the default (a) is kept",
          "settings.txt:5: sound_volume = 11 is out of range (0 to 10); line 1's value (7) is kept",
          "settings.txt:6: pad.fire = button 99 names button 99, which no pad has (buttons 0 to 31); the default "
          "(button 5, axis 5) is kept",
          "settings.txt:7: mute = maybe is neither on nor off; the default (off) is kept",
          "settings.txt:8: window = 3x is none of 1x, 2x, fullscreen; the window opens at 1x",
          "settings.txt:9: not a \"key = value\" line, ignored: this is no setting",
          "settings.txt:10: assist.boss_marker = yes is neither on nor off; the default (off) is kept",
          "settings.txt:11: language = fr is none of auto, ja, en; the locale's language is shown"}},
        {"every reader, in Japanese", everyReader, "ja_JP.UTF-8",
         {"settings.txt:2: 「pad.walk_x = button 1」はスティックの操作なので軸（「axis N」）をひとつだけ取ります。"
          "初期設定（axis 0）のままです",
          "settings.txt:3: 知らないキー「" + z80 + "」（キーは次のとおりです: mute, autofire, language, *",
          "settings.txt:4: 「key.walk_left = f5」はゲームが自分で使うキーです。初期設定（a）のままです",
          "settings.txt:5: 「sound_volume = 11」は範囲外です（0 から 10）。1 行目の値（7）のままです",
          "settings.txt:6: 「pad.fire = button 99」はパッドにないボタン 99 を指しています（ボタンは 0 から 31）。"
          "初期設定（button 5, axis 5）のままです",
          "settings.txt:7: 「mute = maybe」はon でも off でもありません。初期設定（off）のままです",
          "settings.txt:8: 「window = 3x」は1x、2x、fullscreen のどれでもありません。ウィンドウは 1x で開きます",
          "settings.txt:9: 「キー = 値」の行ではないので無視します: this is no setting",
          "settings.txt:10: 「assist.boss_marker = yes」はon でも off でもありません。初期設定（off）のままです",
          "settings.txt:11: 「language = fr」はauto、ja, en のどれでもありません。ロケールの言語で表示します"}},
        // The language the file chooses at last is the one every line is told in, its own refused one too.
        {"a later language line chosen over the locale", "autofire = sometimes\nlanguage = fr\nlanguage = en\n",
         "ja_JP.UTF-8",
         {"settings.txt:1: autofire = sometimes is neither on nor off; the default (off) is kept",
          "settings.txt:2: language = fr is none of auto, ja, en; line 3's value (en) is used"}},
        {"nothing to say", "mute = off\nsound_volume = 3\nkey.walk_up = i\npad.fire = button 2, axis 2\n",
         "en_US.UTF-8", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testsupport::ScratchFolder tree = testsupport::programTree();
        std::ofstream(tree.run() / "settings.txt", std::ios::binary) << c.file;
        const auto game = testsupport::startGame(tree, {{"LANG", c.locale}});
        const unsigned long window = game->waitForWindow(windowTimeout);
        ASSERT_NE(window, 0u) << game->standardError();
        ASSERT_EQ(kill(game->pid(), SIGTERM), 0);
        EXPECT_EQ(game->waitExit(exitTimeout), 0);
        const std::vector<std::string> lines = linesOf(game->standardError());
        ASSERT_EQ(lines.size(), c.expected.size()) << game->standardError().substr(0, 4000);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& wanted = c.expected[i];
            if (!wanted.empty() && wanted.back() == '*') {
                EXPECT_EQ(lines[i].rfind(wanted.substr(0, wanted.size() - 1), 0), 0u) << lines[i];
            } else {
                EXPECT_EQ(lines[i], wanted);
            }
        }
    }
}

}  // namespace
