// One call of the game's trigonometry, each logic version's, on arguments of the game's ranges.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "quillon/benris.hpp"
#include "quillon/sortie/logicversion.hpp"
#include "quillon/sortie/trigonometry.hpp"

namespace {

using namespace quillon::sortie;

// Angles within a few turns and sides within the field, as the units and weapons meet them.
struct Arguments {
    std::array<double, 1024> angle;
    std::array<double, 1024> x;
    std::array<double, 1024> y;
};

const Arguments& arguments() {
    static const Arguments made = [] {
        Arguments a;
        quillon::Generator random(7);
        for (std::size_t i = 0; i < a.angle.size(); ++i) {
            a.angle[i] = quillon::uniformReal(-20, 20, random);
            a.x[i] = quillon::uniformReal(-600, 600, random);
            a.y[i] = quillon::uniformReal(-450, 450, random);
        }
        return a;
    }();
    return made;
}

// state.range(0) is the logic version; the time is that of one call.
template <class Call>
void measure(benchmark::State& state, Call call) {
    useLogicVersion(static_cast<std::uint32_t>(state.range(0)));
    const Arguments& a = arguments();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(a, i));
        i = (i + 1) % a.angle.size();
    }
    useLogicVersion(logicVersion);
}

void BM_TrigSin(benchmark::State& state) {
    measure(state, [](const Arguments& a, std::size_t i) { return trig.sin(a.angle[i]); });
}
void BM_TrigCos(benchmark::State& state) {
    measure(state, [](const Arguments& a, std::size_t i) { return trig.cos(a.angle[i]); });
}
void BM_TrigAtan2(benchmark::State& state) {
    measure(state, [](const Arguments& a, std::size_t i) { return trig.atan2(a.y[i], a.x[i]); });
}
void BM_TrigHypot(benchmark::State& state) {
    measure(state, [](const Arguments& a, std::size_t i) { return trig.hypot(a.x[i], a.y[i]); });
}
BENCHMARK(BM_TrigSin)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_TrigCos)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_TrigAtan2)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_TrigHypot)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);

}  // namespace
