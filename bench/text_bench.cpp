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

// The text drawn `times` times, then glFinish: drawing is only done once the renderer has drawn it.
// The cost of one drawing: the renderer's start and wait, which a frame pays once whatever it draws,
// are shared among the drawings.
bench::Cost drawnIn(bool batched, const std::u16string& text, int times = 1) {
    util::QuadBatch::enabled = batched;
    const bench::Cost cost = bench::timed([&text, times] {
        for (int i = 0; i < times; ++i) quillon::drawText(text, 100000, true);
        glFinish();
    });
    return {cost.wall / times, cost.cpu / times};
}

// Glyph by glyph (old) and from the atlas (new), alternating, `drawings` drawings to each glFinish.
bench::PathSamples comparePaths(benchmark::State& state, const std::u16string& text, int drawings) {
    testsupport::startGameWindow();
    placeText();
    drawnIn(false, text);
    drawnIn(true, text);
    bench::PathSamples samples;
    bool oldFirst = true;
    for (auto _ : state) {
        const bench::Cost first = drawnIn(!oldFirst, text, drawings);
        const bench::Cost second = drawnIn(oldFirst, text, drawings);
        const bench::Cost& old = oldFirst ? first : second;
        const bench::Cost& batched = oldFirst ? second : first;
        samples.add(old, batched);
        state.SetIterationTime(batched.wall / 1e6);
        oldFirst = !oldFirst;
    }
    util::QuadBatch::enabled = true;
    bench::reportPaths(state, samples);
    return samples;
}

// One drawing to one glFinish.
void drawText(benchmark::State& state, const std::u16string& text) {
    const bench::PathSamples samples = comparePaths(state, text, 1);
    // The same with a one-pixel scissor: what is left without the renderer's filling of pixels.
    std::vector<double> unfilled;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    for (std::size_t i = 0; i < std::min<std::size_t>(samples.newWall.size(), 2000); ++i)
        unfilled.push_back(drawnIn(true, text).wall);
    glDisable(GL_SCISSOR_TEST);
    state.counters["new_unfilled_us"] = bench::percentile(unfilled, 0.5);
}

// Sixteen drawings to one glFinish, as a frame's HUD texts share the frame's: what one more drawing
// of the text adds to a frame.
void drawTextInFrame(benchmark::State& state, const std::u16string& text) { comparePaths(state, text, 16); }

void BM_MeasureScoreLine(benchmark::State& state) { measureText(state, scoreLine); }
void BM_DrawScoreLine(benchmark::State& state) { drawText(state, scoreLine); }
void BM_MeasureLongestEndText(benchmark::State& state) { measureText(state, longestEndMessage()); }
void BM_DrawLongestEndText(benchmark::State& state) { drawText(state, longestEndMessage()); }
BENCHMARK(BM_MeasureScoreLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawScoreLine)->UseManualTime()->Unit(benchmark::kMicrosecond);
void BM_DrawScoreLineInFrame(benchmark::State& state) { drawTextInFrame(state, scoreLine); }
// The time given is one drawing's, a 32nd of the iteration's: a tenth of a second of it is enough.
BENCHMARK(BM_DrawScoreLineInFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.1);
BENCHMARK(BM_MeasureLongestEndText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawLongestEndText)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
