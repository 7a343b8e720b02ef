// Entry of the benchmarks: audio is opened for the headless cases; the cases that draw open the game's
// window themselves (once per process).
#include <benchmark/benchmark.h>

#include "support/sdl_fixture.hpp"

int main(int argc, char** argv) {
    testsupport::openAudio();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
