// KillTweensOf among 3,000 live tweens, as a ratio to killing that one
// tween through its handle with the same 3,000 alive, timed in the same run.
// Each iteration kills 100 targets' tweens; they are made again outside the
// timed part, and both cases step a frame now and then so dead tweens go.
#include "platform/core/FrameLoop.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kTweens = 3000;

using Clock = std::chrono::steady_clock;

struct Field {
    platform::FrameLoop loop;
    platform::tween::TweenManager tweens{&loop};
    std::vector<float> values = std::vector<float>(kTweens, 0.0f);
    std::vector<platform::tween::Tween> handles = std::vector<platform::tween::Tween>(kTweens);

    platform::tween::Tween Make(int i) {
        float* value = &values[i];
        return platform::tween::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1000.0f, &tweens)
            .SetTarget(value);
    }
    Field() {
        for (int i = 0; i < kTweens; ++i) handles[i] = Make(i);
        loop.RunFrame(platform::FrameLoop::kDefaultStep);
    }
};

constexpr int kBatch = 100; // kills timed together, so the clock's own cost stays small

// Kills targets i .. i + kBatch - 1 in turn, timed alone; their tweens are
// made again afterwards.
template <typename Kill>
double KillBatch(Field& field, int& i, Kill& kill) {
    const auto start = Clock::now();
    for (int k = 0; k < kBatch; ++k) kill(field, i + k);
    const auto end = Clock::now();
    for (int k = 0; k < kBatch; ++k) field.handles[i + k] = field.Make(i + k);
    i += kBatch;
    if (i == kTweens) {
        i = 0;
        field.loop.RunFrame(platform::FrameLoop::kDefaultStep);
    }
    return std::chrono::duration<double>(end - start).count();
}

void BM_KillTweensOfAmong3000(benchmark::State& state) {
    auto byTarget = [](Field& f, int i) { benchmark::DoNotOptimize(f.tweens.KillTweensOf(&f.values[i])); };
    auto byHandle = [](Field& f, int i) { f.handles[i].Kill(); };
    Field field;
    int next = 0;
    double targetSeconds = 0;
    for (auto _ : state) {
        const double seconds = KillBatch(field, next, byTarget);
        targetSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    if (field.tweens.activeCount() != static_cast<size_t>(kTweens)) state.SkipWithError("a kill missed its tween");
    Field baseline;
    next = 0;
    double handleSeconds = 0;
    for (benchmark::IterationCount n = 0; n < state.iterations(); ++n) handleSeconds += KillBatch(baseline, next, byHandle);
    const double count = static_cast<double>(state.iterations()) * kBatch;
    state.counters["kill_of_target_ns"] = targetSeconds / count * 1e9;
    state.counters["kill_handle_ns"] = handleSeconds / count * 1e9;
    state.counters["ratio_vs_killing_the_tween"] = targetSeconds / handleSeconds;
}
BENCHMARK(BM_KillTweensOfAmong3000)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
