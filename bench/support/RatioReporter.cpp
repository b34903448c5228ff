/*
 * Gathers times while the console output is printed and answers ratios from them afterwards:
 * RunBenchmarks fills the map through ReportRuns, so PrintRatio has to come after it.
 */
#include "support/RatioReporter.h"

#include <cstdio>

namespace fwbench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
        // Aggregate rows such as the mean or deviation would count the repetitions twice, and zero
        // iterations would divide by zero.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
        Timing& timing = timings_[run.benchmark_name()];
        timing.seconds += run.real_accumulated_time / static_cast<double>(run.iterations);
        timing.runs += 1;
    }
}

void RatioReporter::PrintRatio(const char* label, const std::string& numerator, const std::string& denominator) const {
    const double top = Mean(numerator);
    const double bottom = Mean(denominator);
    if (top <= 0 || bottom <= 0) return;
    std::printf("%-52s %6.2f  (%s / %s)\n", label, top / bottom, numerator.c_str(), denominator.c_str());
}

double RatioReporter::Mean(const std::string& name) const {
    auto it = timings_.find(name);
    // An unknown name gives 0, which PrintRatio takes as not run; a stored entry has at least one
    // run.
    return it == timings_.end() ? 0.0 : it->second.seconds / it->second.runs;
}

bool RunBenchmarks(int argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

} // namespace fwbench
