/*
 * Turns two sums into counters: sums 300 and 100 with count 10 report means 30 and 10, ratio 3.
 */
#include "support/Report.h"

namespace fwbench {

double ReportRatio(benchmark::State& state, Total measured, Total baseline, const char* ratioName, double count) {
    const double ratio = measured.sum / baseline.sum;
    state.counters[measured.name] = measured.sum / count;
    state.counters[baseline.name] = baseline.sum / count;
    state.counters[ratioName] = ratio;
    return ratio;
}

} // namespace fwbench
