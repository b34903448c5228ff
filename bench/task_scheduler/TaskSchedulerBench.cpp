// Cost of one frame of the task scheduler with 1000 waiting tasks, as ratios
// measured in the same run against the plainest code doing the same work:
// 1000 pending delays against a frame that checks 1000 deadlines kept in a
// heap; 1000 coroutines resuming every frame against 1000 bare callbacks.

#include "platform/core/FrameLoop.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Forget.h"
#include "platform/task/Lifetime.h"
#include "platform/task/Scheduler.h"
#include "platform/task/Task.h"
#include "platform/task/Waits.h"

#include "support/Report.h"
#include "support/Timing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int kTasks = 1000;

// This thread's CPU time: on a shared machine the frame and its floor then
// count only their own work, not the time the thread waited for a core.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;
    static time_point now() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(duration(static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec));
    }
};

using fwbench::NanosPerIteration;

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

// The floor for pending delays: a frame of a loop whose one callback checks
// 1000 deadlines kept in a min-heap, none of them due.
double PlainTimersNanos(benchmark::IterationCount iterations) {
    platform::FrameLoop loop;
    std::vector<double> deadlines(kTasks);
    for (int i = 0; i < kTasks; ++i) deadlines[i] = 1'000'000.0 + i;
    std::make_heap(deadlines.begin(), deadlines.end(), std::greater<>());
    long fired = 0;
    auto check = loop.Add(platform::FramePhase::Early, [&] {
        while (!deadlines.empty() && deadlines.front() <= loop.time()) {
            std::pop_heap(deadlines.begin(), deadlines.end(), std::greater<>());
            deadlines.pop_back();
            ++fired;
        }
    });
    const auto start = Clock::now();
    for (benchmark::IterationCount i = 0; i < iterations; ++i) loop.RunFrame(platform::FrameLoop::kDefaultStep);
    const auto end = Clock::now();
    benchmark::DoNotOptimize(fired);
    return NanosPerIteration(start, end, iterations);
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

// The way a screen's component runs its loops: owned, so each wait also
// watches the owner.
task::Task<void> OwnedResumeEveryFrame(task::Lifetime life, platform::FrameLoop* loop, long* resumes) {
    while (true) {
        co_await task::NextFrame(life.token(), loop);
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
    fwbench::ReportRatio(state, {"frame_ns", NanosPerIteration(start, end, state.iterations())},
                         {"baseline_ns", PlainTimersNanos(state.iterations())}, "ratio_vs_plain_timers");
    cts.Cancel();
}
BENCHMARK(BM_FrameWith1000PendingDelays);

// A frame of 1000 coroutines made by `start` (token, loop, counter), each
// resuming every frame.
template <typename Start>
void RunResumes(benchmark::State& state, Start start) {
    platform::FrameLoop loop;
    task::Scheduler scheduler(loop);
    task::CancellationTokenSource owner;
    long resumes = 0;
    for (int i = 0; i < kTasks; ++i) task::Forget(start(owner.Token(), &loop, &resumes));
    const auto begin = Clock::now();
    for (auto _ : state) loop.RunFrame(platform::FrameLoop::kDefaultStep);
    const auto end = Clock::now();
    fwbench::ReportRatio(state, {"frame_ns", NanosPerIteration(begin, end, state.iterations())},
                         {"baseline_ns", BaselineNanos(state.iterations())}, "ratio_vs_callbacks");
    state.counters["resumes_per_frame"] = static_cast<double>(resumes) / static_cast<double>(state.iterations());
    owner.Cancel();
}

void BM_FrameWith1000NextFrameResumes(benchmark::State& state) { RunResumes(state, ResumeEveryFrame); }
BENCHMARK(BM_FrameWith1000NextFrameResumes);

void BM_FrameWith1000OwnedNextFrameResumes(benchmark::State& state) {
    RunResumes(state, [](task::CancellationToken token, platform::FrameLoop* loop, long* resumes) {
        return OwnedResumeEveryFrame(token, loop, resumes);
    });
}
BENCHMARK(BM_FrameWith1000OwnedNextFrameResumes);

} // namespace

BENCHMARK_MAIN();
