// Every screen in both languages, drawn in a real window: each text's glyphs stay inside the
// picture, a screen's lines with a margin at the sides, and no text lies over another one of its
// layer (the scene's, or the screen's over it), nor over the scene's where no veil dims it.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_keysym.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/bestruns/bestrunscreen.hpp"
#include "app/bestruns/newbestmark.hpp"
#include "app/replays/recording.hpp"
#include "quillon/input/keybindings.hpp"
#include "quillon/loophooks.hpp"
#include "quillon/shell/listscreen.hpp"
#include "quillon/shell/options.hpp"
#include "quillon/shell/pause.hpp"
#include "quillon/shell/screentext.hpp"
#include "quillon/sortie/flow.hpp"
#include "support/best_run_files.hpp"
#include "support/built_catalogues.hpp"
#include "support/frame_readback.hpp"
#include "support/game_frame.hpp"
#include "support/scenarios.hpp"
#include "support/scripted_input.hpp"
#include "support/scratch_folder.hpp"
#include "util/textpen.hpp"

namespace {

using namespace quillon;
using quillon::shell::ListScreen;
using quillon::shell::Options;
using quillon::shell::Pause;
using testsupport::FrameEnd;

// Where a glyph's quad may reach past its text's box: the outline's pixel and a rounding.
constexpr double slack = 1.5;

// What is drawn before the drawOverScene hook counts as scene, what the hook draws as overScene,
// and what follows it in the same frame as overlay.
enum Layer { scene, overScene, overlay };

// One glyph's box. The glyphs of one text share its number, by which check() tells a text's own
// letters from those of another.
struct Quad {
    int text;
    Layer layer;
    double left, bottom, right, top;  // logical pixels, y up from the bottom
};

// These stand at namespace scope because the hook set in SetUp captures nothing and can reach no
// fixture member.
std::vector<Quad> quads;
Layer drawing = scene;
void (*drawScreens)() = nullptr;

// The box comes as left, bottom, right, top in GL's -1 to 1, so x = -1, 0, 1 becomes 0, 320, 640
// whatever the window's size.
void placed(const int text, const float (&box)[4]) {
    quads.push_back({text, drawing, (box[0] + 1) * 320.0, (box[1] + 1) * 240.0, (box[2] + 1) * 320.0,
                     (box[3] + 1) * 240.0});
}

// Boxes must share more than slack both ways: one ending at x 101 and another starting at 100
// share 1 and pass. Boxes apart give a negative number.
bool overlap(const Quad& a, const Quad& b) {
    return std::min(a.right, b.right) - std::max(a.left, b.left) > slack &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > slack;
}

std::string where(const Quad& q) {
    char text[96];
    std::snprintf(text, sizeof text, "text %d (%s) at x %.1f-%.1f, y %.1f-%.1f", q.text,
                  q.layer == scene ? "scene" : q.layer == overScene ? "screen" : "overlay", q.left, q.right, q.bottom,
                  q.top);
    return text;
}

class ScreenTexts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::startGameWindow(); }

    void SetUp() override {
        testsupport::writeBestRuns(files_, tenRuns());
        app::replays::recordGames((folder_.path() / "replays").string());
        app::bestruns::offerBestRuns(files_, (folder_.path() / "replays").string());
        // The game's own hook is kept before the wrapper replaces it; read afterwards, drawScreens
        // would be the wrapper and call itself without end.
        drawScreens = loopHooks.drawOverScene;
        loopHooks.drawOverScene = [] {
            drawing = overScene;
            drawScreens();
            drawing = overlay;
        };
        util::TextPen::quadPlaced = placed;
        // Another test's window on the shared display takes the focus, which would pause the game
        // between two of the steps here.
        SDL_SetEventFilter([](const SDL_Event* event) { return event->type == SDL_ACTIVEEVENT ? 0 : 1; });
        sortie::resetGame(game_);
        frames(240);  // the logo lands
    }
    // Hooks, key bindings, pause and open screens outlive the fixture, and a failed ASSERT can
    // leave a screen open half-way, so everything is put back here whatever the test reached.
    void TearDown() override {
        util::TextPen::quadPlaced = nullptr;
        SDL_SetEventFilter(nullptr);
        loopHooks.drawOverScene = drawScreens;
        input::KeyBindings::resetDefaults();
        if (Pause::paused()) Pause::resume();
        Options::close();
        ListScreen::close();
        app::replays::setRecordingGames(false);
        sortie::resetGame(game_);
    }

    // Ten normal runs: the first with its recording, the others without.
    static std::string tenRuns() {
        std::string text = "fukami scores 1\nnormal 123456 13 lost 2026-12-13 09:00:00 46200 normal-1.rep\n";
        // Scores fall with i, so the rows are already in order: i = 2 gives 98000, floor 11, at
        // 12:00:00, and i = 10 gives 90000, floor 7, at 10:00:00. The i % 10 keeps the hour at two
        // digits.
        for (int i = 2; i <= 10; ++i) {
            char line[96];
            std::snprintf(line, sizeof line, "normal %d %d lost 2026-12-%02d 1%d:00:00 %d -\n", 100000 - 1000 * i,
                          12 - i / 2, i, i % 10, 3000 * i);
            text += line;
        }
        return text;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) input_.nextFrame(FrameEnd::update);
    }
    void tap(int key) {
        input_.tapKey(key);
        frames(1);
    }

    // The frame drawn now: every text's quads checked, failures named with the screen.
    void check(const std::string& screen, const bool veiled) {
        quads.clear();
        // The last frame's hook left this at overlay; without the reset the next scene's texts
        // would be filed under the wrong layer.
        drawing = scene;
        // The picture itself is thrown away: drawing it makes the pen report its quads to
        // placed().
        testsupport::drawnFrame();
        // With no quads the loops below would pass without testing anything. A failed ASSERT
        // leaves only this function, and the caller goes on to its next screen.
        ASSERT_FALSE(quads.empty()) << screen;
        int texts = 0;
        for (std::size_t i = 0; i < quads.size(); ++i) {
            const Quad& q = quads[i];
            // A text's quads follow one another, so a new number marks a new text: 5, 5, 6 counts
            // two.
            if (i == 0 || q.text != quads[i - 1].text) ++texts;
            // Texts outside the screen's layer get a negative margin, so they may reach slack past
            // the picture's edge, from -1.5 to 641.5.
            const double margin = q.layer == overScene ? shell::screenMargin - slack : -slack;
            EXPECT_TRUE(q.left >= margin && q.right <= 640 - margin && q.bottom >= -slack && q.top <= 480 + slack)
                << screen << ": " << where(q) << " outside the picture";
            for (std::size_t j = i + 1; j < quads.size(); ++j) {
                const Quad& r = quads[j];
                if (r.text == q.text) continue;
                // Under a veil the scene's texts are dimmed out of the way of the screen's.
                if (veiled && (q.layer == scene) != (r.layer == scene)) continue;
                // Quads are kept in drawing order, so r, the later one, is the one on top.
                EXPECT_FALSE(overlap(q, r)) << screen << ": " << where(q) << " under " << where(r);
            }
        }
        EXPECT_GT(texts, 3) << screen;
    }

    // One walk through the screens, each step starting where the last one ended; the ASSERTs stop
    // it when a key did not lead to the expected screen. The language only labels the failures:
    // the caller sets it.
    void everyScreen(const std::string& language) {
        check(language + " title", false);

        input::KeyBindings::bind(0, SDLK_i);
        input::KeyBindings::bind(4, SDLK_SPACE);
        check(language + " title with moved keys", false);
        input::KeyBindings::resetDefaults();

        tap(SDLK_p);
        ASSERT_TRUE(Pause::paused());
        check(language + " pause over the title", true);
        tap(SDLK_o);
        ASSERT_TRUE(Options::isOpen());
        // Each row is checked while chosen, then Down moves on to the next.
        for (int i = 0; i < Options::entryCount(); ++i) {
            check(language + " options, row " + std::to_string(Options::chosen()), true);
            tap(SDLK_DOWN);
        }
        tap(SDLK_ESCAPE);
        tap(SDLK_p);
        ASSERT_FALSE(Pause::paused());

        tap(SDLK_h);
        ASSERT_TRUE(ListScreen::isOpen());
        check(language + " best runs, ten", true);
        // Down goes from the first run to the second, whose row in tenRuns() has "-" for its
        // recording, so Enter can only bring up the message.
        tap(SDLK_DOWN);
        tap(SDLK_RETURN);
        ASSERT_NE(ListScreen::message(), nullptr) << "a run without its recording says so";
        check(language + " best runs, a run without its recording", true);
        // The next mode's list is empty, since tenRuns() writes normal runs only.
        tap(SDLK_RIGHT);
        check(language + " best runs, none", true);
        tap(SDLK_ESCAPE);
        ASSERT_FALSE(ListScreen::isOpen());

        ASSERT_TRUE(testsupport::takeStairs(game_, input_));
        frames(120);
        tap(SDLK_p);
        check(language + " pause in play", true);
        tap(SDLK_p);
        // The end screen is reached by killing unit 0 rather than by playing on; the new-best line
        // is then shown by hand.
        game_.units[0].alive = false;
        frames(2);
        app::bestruns::showNewBest(app::bestruns::Mode::normal, 0);
        check(language + " end screen with the new-best line", false);
        // TearDown does not hide this line, so it must go here or it would stay for the next test.
        app::bestruns::hideNewBest();
    }

    sortie::GameState& game_ = sortie::gameState();
    testsupport::ScriptedInput input_;
    // Must stay above files_, whose initialiser uses its path: members are initialised in the
    // order they are declared.
    testsupport::ScratchFolder folder_{"quillon-screen-texts"};
    const app::bestruns::BestRunFiles files_ =
        app::bestruns::bestRunFiles((folder_.path() / "scores.txt").string(), (folder_.path() / "replays").string());
};

TEST_F(ScreenTexts, ALineTooLongEndsInAnEllipsisWithinItsRoomAndItsMarkUpWhole) {
    using shell::fitted;
    using shell::lineWidth;
    const std::u16string_view shortLine = u"\\>Esc: back";
    EXPECT_EQ(fitted(shortLine, 16, 600), shortLine) << "a line that fits is left as it is";
    struct Case { std::u16string_view text; double room; };
    const Case cases[] = {
        {u"\\>Left/Right: mode   Up/Down: choose   Enter: watch   Esc: back", 300},
        {u"\\c[ffff00]▶ ベスト記録　←→：モード　↑↓：えらぶ　Enter：見る", 200},
        {u"\\c[ffff00]x\\c[ffffff]yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy", 40},
        {u"abcdef", 1},  // nothing fits but the ellipsis
    };
    for (const Case& c : cases) {
        const std::u16string shown(fitted(c.text, 16, c.room));
        SCOPED_TRACE(std::string(shown.begin(), shown.end()));
        EXPECT_EQ(shown.back(), u'…');
        // When the room is narrower than the ellipsis, as with 1 for "abcdef", the ellipsis still
        // shows and its own width is the limit.
        EXPECT_LE(lineWidth(shown, 16), std::max(c.room, lineWidth(u"…", 16)));
        // The ellipsis is one UTF-16 unit, so dropping the last unit leaves just the part kept
        // from the text.
        const std::u16string_view start(shown.data(), shown.size() - 1);
        EXPECT_EQ(c.text.substr(0, start.size()), start) << "the text's own start";
        if (!start.empty()) {
            EXPECT_NE(start.back(), u' ') << "no space before the ellipsis";
        }
        // Mark-up is cut before or after, never inside: every "[" that opens an argument closes.
        EXPECT_EQ(std::count(start.begin(), start.end(), u'['), std::count(start.begin(), start.end(), u']'));
    }
}

TEST_F(ScreenTexts, JapaneseScreensFitAndNoTextCoversAnother) { everyScreen("ja"); }

TEST_F(ScreenTexts, EnglishScreensFitAndNoTextCoversAnother) {
    // Has to be a named object: a temporary would set the source language again before the screens
    // are drawn.
    const testsupport::LanguageForTest english("en");
    everyScreen("en");
}

}  // namespace
