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
#include "BenchProcess.h"
#include "BenchSmoke.h"

#include "app_screens/InProcessApp.h"

#include "game/states/BootstrapGameState.h"
#include "game/states/GameplayGameState.h"
#include "platform/scene/SceneManager.h"
#include "ui/loading/LoadingWindowView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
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
BENCHMARK(BM_BootToGameplayOverBareStart)->Iterations(fwbench::Runs(10, 1))->Unit(benchmark::kMillisecond);

struct Measured {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0; // user and system, so a busy machine stretches it less
};

// One process, its output thrown away; `cacheHome` (when set) is its $XDG_CACHE_HOME.
Measured Run(const std::vector<std::string>& argv, const std::filesystem::path& cacheHome = {}) {
    Measured measured;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) fwbench::ExecQuietly(argv, cacheHome);
    if (child < 0) return measured;
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) return measured;
    measured.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    measured.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    measured.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return measured;
}

// A player's first start (no save, no kept art), their second (both left by
// the first) and the engine's demo scene, each the same number of headless
// frames of the same binary; and the binary's bare start (--help) against
// /bin/true, which is what loading and linking it cost. Processor time of
// each process (user and system), the median of the iterations. With
// `drawn`, each of the three also draws its last frame off-screen and writes
// it (--screenshot): a plain headless run draws nothing, so only then does a
// start pay for reading or rasterising the art its first screen shows.
void BootsOverTheDemo(benchmark::State& state, bool drawn) {
    const std::filesystem::path root = DataDir().string() + (drawn ? "-drawn" : "-demo");
    const std::string frames = std::to_string(kBootFrames);
    std::vector<double> first, second, demo, help, truth, firstWall, secondWall, demoWall;
    for (auto _ : state) {
        std::filesystem::remove_all(root);
        const std::filesystem::path data = root / "data", cache = root / "cache";
        auto withShot = [&](std::vector<std::string> argv) {
            if (drawn) argv.insert(argv.end(), {"--screenshot", (root / "shot.png").string()});
            return argv;
        };
        const std::vector<std::string> boot = withShot({FENNWICK_BINARY, "--headless", "--frames", frames, "--data-dir", data.string()});
        const Measured d = Run(withShot({FENNWICK_BINARY, "--headless", "--demo", "--frames", frames, "--data-dir",
                                         (root / "demo").string()}), cache);
        const Measured a = Run(boot, cache);
        const bool firstInGameplay = GameplayEntries(data) == 1;
        const Measured b = Run(boot, cache);
        const bool secondInGameplay = GameplayEntries(data) == 2;
        const Measured h = Run({FENNWICK_BINARY, "--help"});
        const Measured t = Run({"/bin/true"});
        if (!a.ok || !b.ok || !d.ok || !h.ok || !t.ok || !firstInGameplay || !secondInGameplay) {
            state.SkipWithError(!firstInGameplay || !secondInGameplay ? "a boot did not reach gameplay" : "a process failed");
            break;
        }
        first.push_back(a.cpuSeconds);
        second.push_back(b.cpuSeconds);
        demo.push_back(d.cpuSeconds);
        help.push_back(h.wallSeconds);
        truth.push_back(t.wallSeconds);
        firstWall.push_back(a.wallSeconds);
        secondWall.push_back(b.wallSeconds);
        demoWall.push_back(d.wallSeconds);
    }
    std::filesystem::remove_all(root);
    if (first.empty()) return;
    state.counters["first_boot_cpu_ms"] = Median(first) * 1000.0;
    state.counters["second_boot_cpu_ms"] = Median(second) * 1000.0;
    state.counters["demo_cpu_ms"] = Median(demo) * 1000.0;
    state.counters["first_boot_over_demo"] = Median(first) / Median(demo);
    state.counters["second_boot_over_demo"] = Median(second) / Median(demo);
    state.counters["first_boot_wall_over_demo"] = Median(firstWall) / Median(demoWall);
    state.counters["second_boot_wall_over_demo"] = Median(secondWall) / Median(demoWall);
    state.counters["help_ms"] = Median(help) * 1000.0;
    state.counters["true_ms"] = Median(truth) * 1000.0;
    state.counters["help_over_true"] = Median(help) / Median(truth);
}
void BM_BootsOverTheDemoWithTheSameFrames(benchmark::State& state) { BootsOverTheDemo(state, false); }
BENCHMARK(BM_BootsOverTheDemoWithTheSameFrames)->Iterations(fwbench::Runs(10, 1))->Unit(benchmark::kMillisecond);

void BM_BootsDrawingTheirLastFrameOverTheDemo(benchmark::State& state) { BootsOverTheDemo(state, true); }
BENCHMARK(BM_BootsDrawingTheirLastFrameOverTheDemo)->Iterations(fwbench::Runs(10, 1))->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_BootToFirstInteractiveFrameBeyondFixedWaits)->Iterations(fwbench::Runs(5, 1))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
