// drawText measuring and drawing the HUD score line and the longest end-screen message.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <string>

#include "quillon/sortie/hints.hpp"
#include "quillon/textdraw.hpp"
#include "support/game_frame.hpp"

namespace {

using namespace quillon::sortie;

// The score line as the game writes it into its HUD text.
const std::u16string scoreLine = u"Score 00001200";

// The longest of the end screen's messages, as the game puts them together.
std::u16string longestEndMessage() {
    std::u16string longest;
    const auto consider = [&longest](std::u16string text) {
        text += backToTitle;
        if (text.size() > longest.size()) longest = text;
    };
    for (int floor = 0; floor <= 11; ++floor) consider(std::u16string(lostGameHint(floor, false)));
    consider(std::u16string(clearedMessage) + std::u16string(easyClearHint));
    consider(std::u16string(clearedMessage) + std::u16string(normalClearHint));
    return longest;
}

// Where and how large a 24-pixel HUD text is drawn.
void placeText() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 640, 0, 480, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(40, 300, 0);
    glScaled(24, 24, 1);
}

void textBenchmark(benchmark::State& state, const std::u16string& text, bool draw) {
    testsupport::startGameWindow();
    placeText();
    quillon::drawText(text, 100000, draw);  // glyphs and pictures loaded before the timing
    glFinish();
    for (auto _ : state) {
        benchmark::DoNotOptimize(quillon::drawText(text, 100000, draw));
        // Drawing is only done once the renderer has drawn it.
        if (draw) glFinish();
    }
    state.counters["code_units"] = static_cast<double>(text.size());
}

void BM_MeasureScoreLine(benchmark::State& state) { textBenchmark(state, scoreLine, false); }
void BM_DrawScoreLine(benchmark::State& state) { textBenchmark(state, scoreLine, true); }
void BM_MeasureLongestEndText(benchmark::State& state) { textBenchmark(state, longestEndMessage(), false); }
void BM_DrawLongestEndText(benchmark::State& state) { textBenchmark(state, longestEndMessage(), true); }
BENCHMARK(BM_MeasureScoreLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawScoreLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeasureLongestEndText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawLongestEndText)->Unit(benchmark::kMicrosecond);

}  // namespace
