#pragma once
#include <benchmark/benchmark.h>

namespace fwbench {

// A time summed over a bench's rounds, and the counter its mean is reported under.
struct Total {
    const char* name;
    double sum;
};

// The means of `measured` and `baseline` over `count` rounds (or frames)
// under their names, and the one over the other under `ratioName`; returns
// that ratio. The ratio is taken of the sums, so `count` only scales the means.
double ReportRatio(benchmark::State& state, Total measured, Total baseline, const char* ratioName, double count = 1);

} // namespace fwbench
