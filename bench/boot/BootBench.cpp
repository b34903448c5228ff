// Boot to gameplay of the real binary, headless, as a ratio to the same
// binary's bare start-up and exit (--help) measured in the same run. Every
// iteration boots twice into a fresh data folder: the first boot (nothing
// saved yet) and the second (the save the first one left), reported apart.
// Each boot must reach gameplay, which the log it writes shows; one that
// does not fails the benchmark rather than timing a shorter run. Headless
// frames step at a fixed 1/60 s as fast as they compute, so the loading
// window's fills, fades and the loop's polls cost frames, not waiting time.
//
// The second benchmark boots the app in this process, as a player's fresh
// install, to gameplay's first interactive frame: gameplay entered and the
// loading window gone. The loading window's last fill and its fade are fixed
// waits of game time the game keeps on purpose; the frames they take are
// counted at the boot's median frame and taken off, so what is left is the
// boot's own work. Goal: under 300 ms; also reported against the binary's bare
// start measured in the same run.
#include "app_screens/InProcessApp.h"

#include "core/states/BootstrapGameState.h"
#include "core/states/GameplayGameState.h"
#include "platform/scene/SceneManager.h"
#include "ui/loading/LoadingWindowView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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

constexpr double kGoalMs = 300;
constexpr double kFrameMs = 1000.0 / 60;

// The waits the boot keeps whatever it computes: the loading bar's last fill
// (at least its minimum loading time) and the loading window's fade.
double FixedWaitFrames() {
    namespace States = Orchardy::Scripts::Core::States;
    const double fillMs = std::max(States::BootstrapGameState::_MINIMUM_LOADING_TIME, States::BootstrapGameState::_FINAL_FILL_MS);
    const double fadeMs = States::GameplayGameState::_FADE_SECONDS * 1000.0;
    return std::ceil(fillMs / kFrameMs) + std::ceil(fadeMs / kFrameMs);
}

struct InteractiveBoot {
    double totalMs = 0;
    double medianFrameMs = 0;
    int frames = 0;
};

// A fresh install booted in this process until the first frame a player can act in; frames = 0 when it never came.
InteractiveBoot BootToFirstInteractiveFrame() {
    appscreens::InProcessApp app{{1080, 1920}};
    // A new player's save: the guided first chapters are still ahead.
    app.pastFirstChapters = false;
    std::vector<double> frameMs;
    const auto start = std::chrono::steady_clock::now();
    app.StartPlatform();
    app.StartBoot();
    const double setUpMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    auto interactive = [&app] {
        return app.InGameplay() && !app.engine.scenes().FindFirstObjectOfType<Orchardy::Scripts::Core::LoadingWindowView>(true);
    };
    for (int frame = 0; frame < 60 * 60 && !interactive(); ++frame) {
        const auto before = std::chrono::steady_clock::now();
        app.StepFrames(1);
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
    }
    InteractiveBoot boot;
    if (interactive()) {
        boot.frames = static_cast<int>(frameMs.size());
        boot.medianFrameMs = Median(frameMs);
        boot.totalMs = setUpMs;
        for (double ms : frameMs) boot.totalMs += ms;
    }
    app.EndRun();
    return boot;
}

void BM_BootToFirstInteractiveFrameBeyondFixedWaits(benchmark::State& state) {
    const std::string bare = std::string(FENNWICK_BINARY) + " --help > /dev/null 2>&1";
    std::vector<double> bareTimes, totals, beyond;
    double frames = 0;
    for (auto _ : state) {
        const double b = SecondsOf(bare);
        const InteractiveBoot boot = BootToFirstInteractiveFrame();
        if (b < 0 || boot.frames == 0) {
            state.SkipWithError(b < 0 ? "fennwick --help failed" : "the boot reached no interactive frame within a minute");
            break;
        }
        bareTimes.push_back(b * 1000.0);
        totals.push_back(boot.totalMs);
        beyond.push_back(boot.totalMs - std::min<double>(FixedWaitFrames(), boot.frames) * boot.medianFrameMs);
        frames = boot.frames;
    }
    if (beyond.empty()) return;
    state.counters["bare_ms"] = Median(bareTimes);
    state.counters["boot_ms"] = Median(totals);
    state.counters["beyond_fixed_waits_ms"] = Median(beyond);
    state.counters["frames"] = frames;
    state.counters["fixed_wait_frames"] = FixedWaitFrames();
    state.counters["ratio_vs_goal"] = Median(beyond) / kGoalMs;
    state.counters["ratio_vs_bare"] = Median(beyond) / Median(bareTimes);
}
BENCHMARK(BM_BootToFirstInteractiveFrameBeyondFixedWaits)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
