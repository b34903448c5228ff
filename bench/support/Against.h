#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <type_traits>

namespace fwbench {

// Times `work` and, in the same loop, its baseline, each between its own
// untimed set-up and reset; the work's time is the iteration's (the benchmark
// runs on manual time), and the work's summed time over the baseline's is
// reported as `ratioName` (0 when the baseline took no time). What `baseline`
// returns is let go after its time is taken.
template <class Setup, class Work, class Reset, class BaselineSetup, class Baseline, class BaselineReset>
void TimeAgainst(benchmark::State& state, const char* ratioName, Setup setup, Work work, Reset reset, BaselineSetup baselineSetup,
                 Baseline baseline, BaselineReset baselineReset) {
    using Clock = std::chrono::steady_clock;
    double workSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        setup();
        const auto started = Clock::now();
        work();
        const auto worked = Clock::now();
        reset();
        baselineSetup();
        const auto baselineStarted = Clock::now();
        Clock::time_point baselineEnded;
        if constexpr (std::is_void_v<decltype(baseline())>) {
            baseline();
            baselineEnded = Clock::now();
        } else {
            [[maybe_unused]] auto made = baseline();
            baselineEnded = Clock::now();
        }
        baselineReset();
        const double seconds = std::chrono::duration<double>(worked - started).count();
        workSeconds += seconds;
        baselineSeconds += std::chrono::duration<double>(baselineEnded - baselineStarted).count();
        state.SetIterationTime(seconds);
    }
    state.counters[ratioName] = baselineSeconds > 0 ? workSeconds / baselineSeconds : 0;
}

} // namespace fwbench
