#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace fwbench {

// Keeps the console output and remembers each benchmark's seconds per
// iteration (the mean over repetitions), so that ratios between benchmarks
// come from this very run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // One line: `label`, then the first benchmark's time over the second's.
    // Nothing when either did not run.
    void PrintRatio(const char* label, const std::string& numerator, const std::string& denominator) const;

private:
    struct Timing {
        double seconds = 0;
        int runs = 0;
    };
    double Mean(const std::string& name) const;

    std::map<std::string, Timing> timings_;
};

// Runs the benchmarks the command line names through `reporter`; false when
// the command line holds an argument the library does not know.
bool RunBenchmarks(int argc, char** argv, RatioReporter& reporter);

} // namespace fwbench
