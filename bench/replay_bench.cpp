// The recording's cost per frame (capturing the input and adding it), and --verify's pace.
#include <benchmark/benchmark.h>

#include <SDL/SDL_keysym.h>

#include <cstdlib>
#include <filesystem>

#include "quillon/cursor.hpp"
#include "quillon/replay/recorder.hpp"
#include "quillon/sortie/controls.hpp"
#include "app/replays/verify.hpp"
#include "util/keyboard.hpp"

namespace {

using namespace quillon::replay;
using quillon::sortie::controls::recorded;

// Capture and add, the recorder's whole work in a frame; moving says whether the cursor and a key
// change every frame (a new step each time) or nothing does (one step grows).
void measureRecording(benchmark::State& state, bool moving) {
    Recorder recorder(recorded);
    recorder.begin();
    int frame = 0;
    for (auto _ : state) {
        if (moving) {
            quillon::Cursor::x = frame % 640;
            util::Keyboard::keys[SDLK_d] = {frame % 2 == 0, 1};
        }
        if (!recorder.add(captureInput(recorded))) {
            state.PauseTiming();
            recorder.begin();
            state.ResumeTiming();
        }
        ++frame;
    }
}

void BM_RecordFrameStill(benchmark::State& state) { measureRecording(state, false); }
BENCHMARK(BM_RecordFrameStill)->Unit(benchmark::kNanosecond);

void BM_RecordFrameEverythingChanges(benchmark::State& state) { measureRecording(state, true); }
BENCHMARK(BM_RecordFrameEverythingChanges)->Unit(benchmark::kNanosecond);

// The golden game to floor 5 checked as --verify does; the rate is frames per second. The same input
// under logic version 1 (the C library's trigonometry) beside it, from tests/replays/v1.
void measureVerify(benchmark::State& state, const char* folder) {
    // Run in build/run: ../res links to the source tree's res/, whose parent holds tests/.
    const char* const source = std::getenv("QUILLON_SOURCE_DIR");
    const std::filesystem::path file = std::filesystem::path(source != nullptr ? source : "../res/..") / "tests" /
                                       "replays" / folder / "floor-5-special.rep";
    const Recording recording = readReplay(file.string(), recorded);
    for (auto _ : state) benchmark::DoNotOptimize(app::replays::verifyRecording(recording));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * recording.wholeFrames);
}

void BM_VerifyGolden(benchmark::State& state) { measureVerify(state, ""); }
BENCHMARK(BM_VerifyGolden)->Unit(benchmark::kMillisecond);

void BM_VerifyGoldenLogicVersion1(benchmark::State& state) { measureVerify(state, "v1"); }
BENCHMARK(BM_VerifyGoldenLogicVersion1)->Unit(benchmark::kMillisecond);

}  // namespace
