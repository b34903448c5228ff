// Boot to gameplay of the real binary, headless, as a ratio to the same
// binary's bare start-up and exit (--help) measured in the same run. Headless
// frames step at a fixed 1/60 s as fast as they compute, so the loading
// window's fills, fades and the loop's polls cost frames, not waiting time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>
#include <algorithm>

namespace {

// Gameplay is entered within the first half second of frames; 90 frames
// cover it with the tower scene's load.
constexpr int kBootFrames = 90;

std::filesystem::path DataDir() {
    return std::filesystem::temp_directory_path() / ("fennwick-bench-boot-" + std::to_string(::getpid()));
}

double SecondsOf(const std::string& command) {
    const auto start = std::chrono::steady_clock::now();
    const int code = std::system(command.c_str());
    const auto end = std::chrono::steady_clock::now();
    if (code != 0) return -1;
    return std::chrono::duration<double>(end - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_BootToGameplayOverBareStart(benchmark::State& state) {
    const std::string bare = std::string(FENNWICK_BINARY) + " --help > /dev/null 2>&1";
    const std::string boot = std::string(FENNWICK_BINARY) + " --headless --frames " + std::to_string(kBootFrames) +
                             " --data-dir " + DataDir().string() + " > /dev/null 2>&1";
    std::vector<double> bareTimes, bootTimes;
    for (auto _ : state) {
        const double b = SecondsOf(bare);
        const double g = SecondsOf(boot);
        if (b < 0 || g < 0) {
            state.SkipWithError("fennwick failed");
            break;
        }
        bareTimes.push_back(b);
        bootTimes.push_back(g);
    }
    std::filesystem::remove_all(DataDir());
    if (bareTimes.empty()) return;
    state.counters["bare_ms"] = Median(bareTimes) * 1000.0;
    state.counters["boot_ms"] = Median(bootTimes) * 1000.0;
    state.counters["boot_over_bare"] = Median(bootTimes) / Median(bareTimes);
}
BENCHMARK(BM_BootToGameplayOverBareStart)->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
