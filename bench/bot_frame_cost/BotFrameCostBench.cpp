// What the bot adds to the game it plays: the real binary's headless bot run
// (seed 7, thirty game minutes, a fresh data folder) against the engine's demo
// scene run headless for as many frames as the bot's run took, in the same
// iteration. Reported: the processor time (user and system, as the kernel
// counts a waited child) per frame of each and their ratio. Goal: at most 10.
// The demo's whole run is a few tens of milliseconds, most of it the
// process's start, so one pair moves by a tenth with the machine's load:
// several pairs are taken in turn and the median pair's ratio is reported.
#include "BenchSmoke.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const int kMinutes = fwbench::Runs(30, 3);
const int kPairs = fwbench::Runs(5, 1);
constexpr double kGoalRatio = 10;

std::filesystem::path Folder(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("fennwick-bench-bot-frames-" + std::to_string(::getpid()) + "-" + name);
}

double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Run {
    double cpu = -1;
    long long frames = -1;
};

// One run into a fresh data folder: its processor time and the frames its log says it ran.
Run RunOf(const std::string& name, const std::string& arguments) {
    const std::filesystem::path dir = Folder(name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path log = dir / "log.txt";
    const std::string command = "XDG_CONFIG_HOME=" + (dir / "config").string() + " " + std::string(FENNWICK_BINARY) + " --headless " +
                                arguments + " --data-dir " + (dir / "data").string() + " > " + log.string() + " 2>&1";
    const double before = ChildrenCpuSeconds();
    const int code = std::system(command.c_str());
    Run run;
    run.cpu = ChildrenCpuSeconds() - before;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::smatch m;
    static const std::regex quit(R"(quit after (\d+) frames)");
    if (std::regex_search(all, m, quit)) run.frames = std::stoll(m[1]);
    std::filesystem::remove_all(dir);
    return code == 0 ? run : Run{};
}

struct Pair {
    Run bot, demo;
    double ratio() const { return bot.cpu / demo.cpu; }
};

void BM_BotRunCpuPerFrameOverTheDemos(benchmark::State& state) {
    std::vector<Pair> pairs;
    for (auto _ : state) {
        pairs.clear();
        for (int i = 0; i < kPairs; ++i) {
            Pair pair;
            pair.bot = RunOf("bot", "--bot 7 --minutes " + std::to_string(kMinutes));
            if (pair.bot.cpu <= 0 || pair.bot.frames <= 0) {
                state.SkipWithError("the bot's run failed or did not say how many frames it ran");
                return;
            }
            pair.demo = RunOf("demo", "--demo --frames " + std::to_string(pair.bot.frames));
            if (pair.demo.cpu <= 0) {
                state.SkipWithError("the demo's run failed");
                return;
            }
            pairs.push_back(pair);
        }
    }
    // Both runs of a pair play the same number of frames, so their ratio is the ratio per frame.
    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.ratio() < b.ratio(); });
    const Pair& median = pairs[pairs.size() / 2];
    const double frames = static_cast<double>(median.bot.frames);
    state.counters["frames"] = frames;
    state.counters["pairs"] = static_cast<double>(pairs.size());
    state.counters["bot_cpu_s"] = median.bot.cpu;
    state.counters["demo_cpu_s"] = median.demo.cpu;
    state.counters["bot_us_per_frame"] = median.bot.cpu / frames * 1e6;
    state.counters["demo_us_per_frame"] = median.demo.cpu / frames * 1e6;
    state.counters["ratio_vs_demo"] = median.ratio();
    state.counters["ratio_min"] = pairs.front().ratio();
    state.counters["ratio_max"] = pairs.back().ratio();
    state.counters["ratio_vs_goal"] = median.ratio() / kGoalRatio;
}
BENCHMARK(BM_BotRunCpuPerFrameOverTheDemos)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
