// updateGame per update: a floor-1 game in play, and the worst case of full tables.
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "quillon/sortie/flow.hpp"
#include "support/scenarios.hpp"

namespace {

using namespace quillon::sortie;

// Updates from the snapshot, put back every `span` updates outside the timing.
void measureUpdates(benchmark::State& state, const bench::Snapshot& snapshot, int span) {
    GameState& game = gameState();
    testsupport::ScriptedInput input;
    snapshot.restore(game);
    int frame = 0;
    for (auto _ : state) {
        if (frame == span) {
            state.PauseTiming();
            snapshot.restore(game);
            frame = 0;
            state.ResumeTiming();
        }
        bench::playFrame(input, frame++);
        input.nextFrame();
        updateGame(game);
    }
}

void BM_UpdateFloorOne(benchmark::State& state) {
    GameState& game = gameState();
    testsupport::ScriptedInput input;
    testsupport::startFloorOne(game, input);
    bench::Snapshot snapshot;
    snapshot.take(game);
    // Ten seconds of play on the floor before it starts over.
    measureUpdates(state, snapshot, 600);
}
BENCHMARK(BM_UpdateFloorOne)->Unit(benchmark::kMicrosecond);

void BM_UpdateWorstCase(benchmark::State& state) {
    GameState& game = gameState();
    testsupport::ScriptedInput input;
    testsupport::startFloorOne(game, input);
    testsupport::fillWorstCase(game);
    bench::Snapshot snapshot;
    snapshot.take(game);
    // Put back often, before shots expire and monsters fall, so the tables stay full.
    measureUpdates(state, snapshot, 10);
}
BENCHMARK(BM_UpdateWorstCase)->Unit(benchmark::kMicrosecond);

}  // namespace
