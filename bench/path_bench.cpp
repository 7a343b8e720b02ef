// The actor walk drawn the old way (actor by actor) and the batched way, side by side in one run: each
// frame is updated once and drawn both ways, in alternating order, so both see the same scene and the
// same load on the machine. Figures: the medians of each way (update + draw + glFinish, wall clock
// and the main thread's CPU time) and the median of the per-frame ratios new / old.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <vector>

#include "bench_support.hpp"
#include "quillon/gamemain.hpp"
#include "quillon/window.hpp"
#include "quillon/overlay.hpp"
#include "quillon/sortie/flow.hpp"
#include "util/quadbatch.hpp"
#include "support/game_frame.hpp"
#include "support/scenarios.hpp"

namespace {

using namespace quillon;

bench::Cost drawnWith(bool batched) {
    util::QuadBatch::enabled = batched;
    const bench::Cost cost = bench::timed([] {
        GameMain::draw();
        glFinish();
    });
    SDL_GL_SwapBuffers();
    return cost;
}

enum class Scene { floorOne, worstCase, actorList };

void comparePaths(benchmark::State& state, Scene scene, int scale) {
    testsupport::startGameWindow();
    sortie::GameState& game = sortie::gameState();
    testsupport::ScriptedInput input;
    if (scene == Scene::actorList) {
        sortie::resetGame(game);
    } else {
        testsupport::startFloorOne(game, input);
    }
    if (scene == Scene::worstCase) testsupport::fillWorstCase(game);
    actorListShown = scene == Scene::actorList;
    screenWidth = 640 * scale;
    screenHeight = 480 * scale;
    quillon::openVideoMode(screenWidth, screenHeight, {32, 24, 16});
    bench::Snapshot snapshot;
    snapshot.take(game);
    for (int i = 0; i < 30; ++i) testsupport::runFrame(input);  // pictures and glyphs loaded
    snapshot.restore(game);

    bench::PathSamples samples;
    const int span = scene == Scene::worstCase ? 10 : 600;
    int frame = 0;
    for (auto _ : state) {
        if (frame == span) {
            snapshot.restore(game);
            frame = 0;
        }
        bench::playFrame(input, frame);
        input.nextFrame();
        const bench::Cost update = bench::timed([] { GameMain::update(); });
        const bool oldFirst = frame++ % 2 == 0;
        const bench::Cost first = drawnWith(!oldFirst);
        const bench::Cost second = drawnWith(oldFirst);
        const bench::Cost& before = oldFirst ? first : second;
        const bench::Cost& after = oldFirst ? second : first;
        samples.add({update.wall + before.wall, update.cpu + before.cpu},
                    {update.wall + after.wall, update.cpu + after.cpu});
        state.SetIterationTime((update.wall + after.wall) / 1e6);
    }
    util::QuadBatch::enabled = true;
    actorListShown = false;
    screenWidth = 640;
    screenHeight = 480;
    quillon::openVideoMode(screenWidth, screenHeight, {32, 24, 16});
    bench::reportPaths(state, samples);
    state.counters["new_p99_us"] = bench::percentile(samples.newWall, 0.99);
}

void BM_PathsFloorOne(benchmark::State& state) { comparePaths(state, Scene::floorOne, 1); }
void BM_PathsWorstCase(benchmark::State& state) { comparePaths(state, Scene::worstCase, 1); }
void BM_PathsWorstCaseDoubled(benchmark::State& state) { comparePaths(state, Scene::worstCase, 2); }
void BM_PathsActorList(benchmark::State& state) { comparePaths(state, Scene::actorList, 1); }
BENCHMARK(BM_PathsFloorOne)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_PathsWorstCase)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_PathsWorstCaseDoubled)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_PathsActorList)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
