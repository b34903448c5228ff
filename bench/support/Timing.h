#pragma once
#include <benchmark/benchmark.h>

#include <chrono>

namespace fwbench {

// The time from `start` to `end` on any clock shared out over `iterations`, in nanoseconds.
template <class TimePoint>
double NanosPerIteration(TimePoint start, TimePoint end, benchmark::IterationCount iterations) {
    return std::chrono::duration<double, std::nano>(end - start).count() / static_cast<double>(iterations);
}

} // namespace fwbench
