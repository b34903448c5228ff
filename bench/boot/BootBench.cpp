// Boot to gameplay of the real binary, headless, as a ratio to the same
// binary's bare start-up and exit (--help) measured in the same run. Every
// iteration boots twice into a fresh data folder: the first boot (nothing
// saved yet) and the second (the save the first one left), reported apart.
// Each boot must reach gameplay, which the log it writes shows; one that
// does not fails the benchmark rather than timing a shorter run. Headless
// frames step at a fixed 1/60 s as fast as they compute, so the loading
// window's fills, fades and the loop's polls cost frames, not waiting time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Frames for a first boot to reach gameplay, with room to spare; a second
// boot runs the same number, so the two differ only in what they find.
constexpr int kBootFrames = 240;
constexpr const char* kGameplayEntered = "GameplayGameState OnEnter";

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

// How many times the boots into `dir` have entered gameplay so far.
int GameplayEntries(const std::filesystem::path& dir) {
    std::ifstream log(dir / "fennwick.log");
    std::stringstream text;
    text << log.rdbuf();
    const std::string all = text.str();
    int count = 0;
    for (size_t at = all.find(kGameplayEntered); at != std::string::npos; at = all.find(kGameplayEntered, at + 1)) ++count;
    return count;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_BootToGameplayOverBareStart(benchmark::State& state) {
    const std::string bare = std::string(FENNWICK_BINARY) + " --help > /dev/null 2>&1";
    const std::string boot = std::string(FENNWICK_BINARY) + " --headless --frames " + std::to_string(kBootFrames) +
                             " --data-dir " + DataDir().string() + " > /dev/null 2>&1";
    std::vector<double> bareTimes, firstTimes, secondTimes;
    for (auto _ : state) {
        std::filesystem::remove_all(DataDir());
        const double b = SecondsOf(bare);
        const double first = SecondsOf(boot);
        const bool firstInGameplay = GameplayEntries(DataDir()) == 1;
        const double second = SecondsOf(boot);
        const bool secondInGameplay = GameplayEntries(DataDir()) == 2;
        if (b < 0 || first < 0 || second < 0) {
            state.SkipWithError("fennwick failed");
            break;
        }
        if (!firstInGameplay || !secondInGameplay) {
            state.SkipWithError(firstInGameplay ? "a second boot did not reach gameplay"
                                                : "a first boot did not reach gameplay");
            break;
        }
        bareTimes.push_back(b);
        firstTimes.push_back(first);
        secondTimes.push_back(second);
    }
    std::filesystem::remove_all(DataDir());
    if (bareTimes.empty()) return;
    state.counters["bare_ms"] = Median(bareTimes) * 1000.0;
    state.counters["first_boot_ms"] = Median(firstTimes) * 1000.0;
    state.counters["second_boot_ms"] = Median(secondTimes) * 1000.0;
    state.counters["first_boot_over_bare"] = Median(firstTimes) / Median(bareTimes);
    state.counters["second_boot_over_bare"] = Median(secondTimes) / Median(bareTimes);
}
BENCHMARK(BM_BootToGameplayOverBareStart)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
