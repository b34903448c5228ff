// A headless bot run of the real binary with --screenshot, as a ratio to the
// same run without it, measured in the same iteration: both play five game
// minutes of one seed on fresh data folders, and the screenshot run draws and
// writes only its last frame. The ratio is of the processor time the two
// processes took (user and system, as the kernel counts a waited child), which
// a busy machine does not stretch as it does wall time; wall times are
// reported beside it. Goal: under 1.2.
#include "BenchSmoke.h"
#include "support/Report.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const int kMinutes = fwbench::Runs(5, 1);
constexpr double kGoalRatio = 1.2;

std::filesystem::path Folder(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("fennwick-bench-screenshot-" + std::to_string(::getpid()) + "-" + name);
}

struct Timing {
    double wall = -1, cpu = -1;
};

double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One run into a fresh data folder; negative times when the run failed.
Timing TimeOf(const std::string& name, const std::string& extra) {
    const std::filesystem::path dir = Folder(name);
    std::filesystem::remove_all(dir);
    const std::string command = "XDG_CONFIG_HOME=" + (dir / "config").string() + " " + std::string(FENNWICK_BINARY) +
                                " --headless --bot 7 --minutes " + std::to_string(kMinutes) + " --size 540x960 " + extra +
                                " --data-dir " + (dir / "data").string() + " > /dev/null 2>&1";
    const double cpuBefore = ChildrenCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const int code = std::system(command.c_str());
    Timing timing{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), ChildrenCpuSeconds() - cpuBefore};
    std::filesystem::remove_all(dir);
    return code == 0 ? timing : Timing{};
}

void BM_BotRunWithScreenshotOverWithout(benchmark::State& state) {
    Timing plain, shot;
    for (auto _ : state) {
        plain = TimeOf("plain", "");
        shot = TimeOf("shot", "--screenshot " + (Folder("png") += ".png").string());
        std::filesystem::remove(Folder("png") += ".png");
        if (plain.cpu <= 0 || shot.cpu <= 0) {
            state.SkipWithError("a bot run of the binary failed");
            return;
        }
    }
    state.counters["plain_wall_s"] = plain.wall;
    state.counters["screenshot_wall_s"] = shot.wall;
    const double ratio = fwbench::ReportRatio(state, {"screenshot_cpu_s", shot.cpu}, {"plain_cpu_s", plain.cpu}, "ratio_vs_plain");
    state.counters["ratio_vs_goal"] = ratio / kGoalRatio;
}
BENCHMARK(BM_BotRunWithScreenshotOverWithout)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
