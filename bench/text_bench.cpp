// drawText measuring and drawing the HUD score line and the longest end-screen message; the drawing
// glyph by glyph and from the atlas side by side.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_support.hpp"

#include "quillon/sortie/hints.hpp"
#include "quillon/textdraw.hpp"
#include "support/game_frame.hpp"
#include "util/quadbatch.hpp"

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

void measureText(benchmark::State& state, const std::u16string& text) {
    testsupport::startGameWindow();
    placeText();
    quillon::drawText(text, 100000, false);  // glyphs and pictures loaded before the timing
    for (auto _ : state) benchmark::DoNotOptimize(quillon::drawText(text, 100000, false));
    state.counters["code_units"] = static_cast<double>(text.size());
}

bench::Cost drawnIn(bool batched, const std::u16string& text) {
    util::QuadBatch::enabled = batched;
    return bench::timed([&text] {
        quillon::drawText(text, 100000, true);
        // Drawing is only done once the renderer has drawn it.
        glFinish();
    });
}

// Glyph by glyph (old) and from the atlas (new), alternating, each timed to its glFinish.
void drawText(benchmark::State& state, const std::u16string& text) {
    testsupport::startGameWindow();
    placeText();
    drawnIn(false, text);
    drawnIn(true, text);
    bench::PathSamples samples;
    bool oldFirst = true;
    for (auto _ : state) {
        const bench::Cost first = drawnIn(!oldFirst, text);
        const bench::Cost second = drawnIn(oldFirst, text);
        const bench::Cost& old = oldFirst ? first : second;
        const bench::Cost& batched = oldFirst ? second : first;
        samples.add(old, batched);
        state.SetIterationTime(batched.wall / 1e6);
        oldFirst = !oldFirst;
    }
    util::QuadBatch::enabled = true;
    // The same with a one-pixel scissor: what is left without the renderer's filling of pixels.
    std::vector<double> unfilled;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    for (std::size_t i = 0; i < std::min<std::size_t>(samples.newWall.size(), 2000); ++i)
        unfilled.push_back(drawnIn(true, text).wall);
    glDisable(GL_SCISSOR_TEST);
    state.counters["new_unfilled_us"] = bench::percentile(unfilled, 0.5);
    bench::reportPaths(state, samples);
}

void BM_MeasureScoreLine(benchmark::State& state) { measureText(state, scoreLine); }
void BM_DrawScoreLine(benchmark::State& state) { drawText(state, scoreLine); }
void BM_MeasureLongestEndText(benchmark::State& state) { measureText(state, longestEndMessage()); }
void BM_DrawLongestEndText(benchmark::State& state) { drawText(state, longestEndMessage()); }
BENCHMARK(BM_MeasureScoreLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawScoreLine)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeasureLongestEndText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawLongestEndText)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
