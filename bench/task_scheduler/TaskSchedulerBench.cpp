// Cost of one frame of the task scheduler with 1000 pending tasks, as a ratio
// against calling 1000 std::function callbacks, measured in the same run.

#include "platform/core/FrameLoop.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Forget.h"
#include "platform/task/Scheduler.h"
#include "platform/task/Task.h"
#include "platform/task/Waits.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

namespace {

constexpr int kTasks = 1000;

using Clock = std::chrono::steady_clock;

double NanosPerIteration(Clock::time_point start, Clock::time_point end, benchmark::IterationCount iterations) {
    return std::chrono::duration<double, std::nano>(end - start).count() / static_cast<double>(iterations);
}

// The baseline: what a frame costs when every pending task is one plain callback.
double BaselineNanos(benchmark::IterationCount iterations) {
    long counter = 0;
    std::vector<std::function<void()>> callbacks;
    callbacks.reserve(kTasks);
    for (int i = 0; i < kTasks; ++i) callbacks.emplace_back([&counter] { ++counter; });
    const auto start = Clock::now();
    for (benchmark::IterationCount i = 0; i < iterations; ++i) {
        for (auto& callback : callbacks) callback();
        benchmark::ClobberMemory();
    }
    const auto end = Clock::now();
    benchmark::DoNotOptimize(counter);
    return NanosPerIteration(start, end, iterations);
}

void Report(benchmark::State& state, double frameNanos) {
    const double baseline = BaselineNanos(state.iterations());
    state.counters["frame_ns"] = frameNanos;
    state.counters["baseline_ns"] = baseline;
    state.counters["ratio_vs_callbacks"] = frameNanos / baseline;
}

task::Task<void> WaitLong(task::CancellationToken token, platform::FrameLoop* loop) {
    co_await task::Delay(1'000'000'000, token, task::DelayType::Scaled, loop);
}

task::Task<void> ResumeEveryFrame(task::CancellationToken token, platform::FrameLoop* loop, long* resumes) {
    while (true) {
        co_await task::NextFrame(token, loop);
        ++*resumes;
    }
}

void BM_FrameWith1000PendingDelays(benchmark::State& state) {
    platform::FrameLoop loop;
    task::Scheduler scheduler(loop);
    task::CancellationTokenSource cts;
    for (int i = 0; i < kTasks; ++i) task::Forget(WaitLong(cts.Token(), &loop));
    const auto start = Clock::now();
    for (auto _ : state) loop.RunFrame(platform::FrameLoop::kDefaultStep);
    const auto end = Clock::now();
    Report(state, NanosPerIteration(start, end, state.iterations()));
    cts.Cancel();
}
BENCHMARK(BM_FrameWith1000PendingDelays);

void BM_FrameWith1000NextFrameResumes(benchmark::State& state) {
    platform::FrameLoop loop;
    task::Scheduler scheduler(loop);
    task::CancellationTokenSource cts;
    long resumes = 0;
    for (int i = 0; i < kTasks; ++i) task::Forget(ResumeEveryFrame(cts.Token(), &loop, &resumes));
    const auto start = Clock::now();
    for (auto _ : state) loop.RunFrame(platform::FrameLoop::kDefaultStep);
    const auto end = Clock::now();
    Report(state, NanosPerIteration(start, end, state.iterations()));
    state.counters["resumes_per_frame"] = static_cast<double>(resumes) / static_cast<double>(state.iterations());
    cts.Cancel();
}
BENCHMARK(BM_FrameWith1000NextFrameResumes);

} // namespace

BENCHMARK_MAIN();
