// Whole frames in the real 640 x 480 window (update, draw, glFinish), floor 1 and the worst case, and
// frame pacing with the real clock over 600 frames.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <chrono>
#include <vector>

#include "bench_support.hpp"
#include "quillon/sortie/flow.hpp"
#include "support/game_frame.hpp"
#include "support/scenarios.hpp"
#include "util/fps.hpp"

namespace {

using namespace quillon::sortie;
using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Frames from the snapshot, put back every `span` frames. Only update, draw and glFinish are timed;
// the swap that follows each frame is reported on its own.
void measureFrames(benchmark::State& state, bool worstCase, int span) {
    testsupport::startGameWindow();
    GameState& game = gameState();
    testsupport::ScriptedInput input;
    testsupport::startFloorOne(game, input);
    if (worstCase) testsupport::fillWorstCase(game);
    bench::Snapshot snapshot;
    snapshot.take(game);
    // The first frames load the pictures and glyphs on first use.
    for (int i = 0; i < 30; ++i) testsupport::runFrame(input);
    snapshot.restore(game);

    std::vector<double> frames, swaps;
    frames.reserve(1 << 16);
    swaps.reserve(1 << 16);
    int frame = 0;
    for (auto _ : state) {
        if (frame == span) {
            snapshot.restore(game);
            frame = 0;
        }
        bench::playFrame(input, frame++);
        const Clock::time_point start = Clock::now();
        testsupport::updateAndDraw(input);
        const Clock::time_point drawn = Clock::now();
        SDL_GL_SwapBuffers();
        const double us = microseconds(drawn - start);
        state.SetIterationTime(us / 1e6);
        frames.push_back(us);
        swaps.push_back(microseconds(Clock::now() - drawn));
    }
    state.counters["median_us"] = bench::percentile(frames, 0.5);
    state.counters["p99_us"] = bench::percentile(frames, 0.99);
    state.counters["swap_median_us"] = bench::percentile(swaps, 0.5);
}

void BM_FrameFloorOne(benchmark::State& state) { measureFrames(state, false, 600); }
BENCHMARK(BM_FrameFloorOne)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_FrameWorstCase(benchmark::State& state) { measureFrames(state, true, 10); }
BENCHMARK(BM_FrameWorstCase)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// 600 floor-1 frames paced by the frame pacer on the real clock, as the program runs them.
void BM_FramePacing(benchmark::State& state) {
    testsupport::startGameWindow();
    GameState& game = gameState();
    testsupport::ScriptedInput input;
    for (auto _ : state) {
        testsupport::startFloorOne(game, input);
        for (int i = 0; i < 30; ++i) testsupport::runFrame(input);
        util::FPS::setUp();
        std::vector<Clock::time_point> ends;
        ends.reserve(601);
        ends.push_back(Clock::now());
        for (int frame = 0; frame < 600; ++frame) {
            bench::playFrame(input, frame);
            testsupport::runFrame(input);
            util::FPS::step();
            ends.push_back(Clock::now());
        }
        double worst = 0;
        for (std::size_t i = 1; i < ends.size(); ++i) worst = std::max(worst, microseconds(ends[i] - ends[i - 1]));
        const double seconds = microseconds(ends.back() - ends.front()) / 1e6;
        state.counters["mean_fps"] = 600 / seconds;
        state.counters["worst_interval_ms"] = worst / 1000;
    }
}
BENCHMARK(BM_FramePacing)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
