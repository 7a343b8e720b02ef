// What the benchmarks share: a snapshot of the game put back between runs, a cheap scripted play,
// percentiles of per-frame times, and wall-clock and main-thread CPU timing of a step.
#pragma once

#include <SDL/SDL_keysym.h>
#include <benchmark/benchmark.h>
#include <SDL/SDL_mouse.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "support/scripted_input.hpp"

#include "quillon/sortie/state.hpp"
#include "quillon/system/variables.hpp"

namespace bench {

// A copy of the game state and its common variables, so that every run measures the same situation.
class Snapshot {
public:
    void take(const quillon::sortie::GameState& game) {
        if (!copy_) copy_ = std::make_unique<quillon::sortie::GameState>();
        *copy_ = game;
        for (int i = 0; i < commonSlots; ++i) common_[i] = quillon::system::variables.common[i];
    }
    void restore(quillon::sortie::GameState& game) const {
        game = *copy_;
        for (int i = 0; i < commonSlots; ++i) quillon::system::variables.common[i] = common_[i];
    }

private:
    static constexpr int commonSlots = 8;  // score .. floorStartFrame
    std::unique_ptr<quillon::sortie::GameState> copy_;
    quillon::system::GameVar common_[commonSlots];
};

// Cheap scripted play: the player walks a square, aims round a circle and fires every 8th frame.
inline void playFrame(testsupport::ScriptedInput& input, int frame) {
    static constexpr int keys[] = {SDLK_d, SDLK_w, SDLK_a, SDLK_s};
    for (const int key : keys) input.releaseKey(key);
    input.holdKey(keys[(frame / 30) % 4]);
    input.pointAtWorld(200 * std::cos(frame * 0.05), 150 * std::sin(frame * 0.05));
    if (frame % 8 == 0) input.click(SDL_BUTTON_LEFT);
}

// The value below which the fraction q of the samples lie (nearest rank); sorts the samples.
inline double percentile(std::vector<double>& samples, double q) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples.size())));
    return samples[std::min(samples.size() - 1, rank == 0 ? 0 : rank - 1)];
}

// Microseconds on a clock_gettime clock.
inline double nowUs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// What a step cost: wall-clock time and the CPU time of the calling thread (Mesa's rasteriser
// threads not included), in microseconds.
struct Cost {
    double wall, cpu;
};

template <typename Step>
Cost timed(Step step) {
    const double wall = nowUs(CLOCK_MONOTONIC), cpu = nowUs(CLOCK_THREAD_CPUTIME_ID);
    step();
    return {nowUs(CLOCK_MONOTONIC) - wall, nowUs(CLOCK_THREAD_CPUTIME_ID) - cpu};
}

// The side-by-side figures scripts/bench.sh reads: medians of the old and the new path's wall and
// CPU times, and of the per-frame ratios new / old.
struct PathSamples {
    std::vector<double> oldWall, newWall, oldCpu, newCpu, ratio;

    void add(const Cost& old, const Cost& batched) {
        oldWall.push_back(old.wall);
        newWall.push_back(batched.wall);
        oldCpu.push_back(old.cpu);
        newCpu.push_back(batched.cpu);
        ratio.push_back(batched.wall / old.wall);
    }
};

inline void reportPaths(benchmark::State& state, PathSamples& samples) {
    state.counters["old_us"] = percentile(samples.oldWall, 0.5);
    state.counters["new_us"] = percentile(samples.newWall, 0.5);
    state.counters["old_cpu_us"] = percentile(samples.oldCpu, 0.5);
    state.counters["new_cpu_us"] = percentile(samples.newCpu, 0.5);
    state.counters["ratio"] = percentile(samples.ratio, 0.5);
}

}  // namespace bench
