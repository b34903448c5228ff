// The game's resident memory after minutes of play, against its bare start:
// the app booted in this process to gameplay as a fresh install, then on the
// merge screen played by pointer events as a player's finger would (taps on a
// generator, drags of one item onto its twin, level-up windows closed) for
// ten minutes of game time. Resident memory (VmRSS) is read at the process's
// start, on the merge screen before the first move (the bare start), and
// after the play. Goal: under 80 MB. Each screen size plays in a fresh process
// of its own (this program started again), so what one run's allocator keeps
// does not count for the next and the resident set starts as a game's does.
//
// The second benchmark runs the real binary: the headless bot's run to the
// third level on a fresh data folder against a bare boot to gameplay (240
// frames, nothing played), each a process of its own, compared by their peak
// resident sets as the kernel reports them when they end.

#include "BenchSmoke.h"

#include "app_screens/InProcessApp.h"

#include "events/starter_bonus/StarterBonusWindowData.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeFieldState.h"
#include "platform/di/Container.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/Camera.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "ui/windows/IWindowService.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace Field = Orchardy::Scripts::MergeField;

const int kPlayMinutes = fwbench::Runs(10, 1);
constexpr double kGoalMb = 80;

// This process's resident set in MB, as the kernel counts it.
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

struct Player {
    explicit Player(platform::Vector2 screen) : app{screen} {}
    appscreens::InProcessApp app;
    int taps = 0;
    int merges = 0;

    void BootToMergeScreen() {
        if (!app.BootToGameplay()) throw std::runtime_error("the boot did not reach gameplay");
        CloseRewardWindows();
        app.engine.debugOptions().Press("Merge field", "Open the merge screen");
        for (int frame = 0; frame < 600 && !OnMergeScreen(); ++frame) app.StepFrames(1);
        if (!OnMergeScreen()) throw std::runtime_error("the merge screen did not open");
        app.StepFrames(60);
    }

    bool OnMergeScreen() {
        platform::scene::Scene* active = app.engine.scenes().activeScene();
        return active && active->name() == "MergeScreenScene" && active->Find("MergeScreenScene") &&
               active->containerAs<di::Container>() && active->containerAs<di::Container>()->started();
    }
    di::Container& scene() { return *app.engine.scenes().activeScene()->containerAs<di::Container>(); }
    Field::MergeFieldState& field() { return *scene().Resolve<Field::MergeFieldState>(); }
    platform::Vector2 ScreenOf(const Field::HexCell& cell) {
        auto* camera = app.engine.scenes().activeScene()->Find("MergeScreenScene")->Find("MergeScreenCamera")->GetComponent<platform::view::Camera>();
        const platform::Vector3 at = Field::HexCoordinates::ToPosition(cell.coordinates());
        return camera->camera().WorldToScreenPoint({at.x, at.y});
    }

    // The level-ups and the starter bonus open windows over the screen; a player closes them.
    void CloseRewardWindows() {
        auto windows = app.boot->container().Resolve<Orchardy::Scripts::Core::IWindowService>();
        windows->CloseFor<Orchardy::Scripts::Progress::LevelCompleteWindowData>();
        windows->CloseFor<Orchardy::Scripts::SpecialEvents::StarterBonus::StarterBonusGoalWindowData>();
    }

    // Two open cells holding items that merge, the first found in cell order.
    std::pair<Field::HexCell*, Field::HexCell*> Pair() {
        for (const auto& cell : field().cells()) {
            if (!cell || !cell->hasItem() || cell->stateReactive() != Field::ECellState::Open) continue;
            for (const auto& other : field().cells())
                if (other && other != cell && other->hasItem() && other->stateReactive() == Field::ECellState::Open &&
                    field().CanMerge(cell.get(), other.get()))
                    return {cell.get(), other.get()};
        }
        return {nullptr, nullptr};
    }
    Field::HexCell* Generator() {
        for (const auto& cell : field().cells())
            if (cell && cell->stateReactive() == Field::ECellState::Open &&
                std::dynamic_pointer_cast<Field::GeneratorFieldItem>(cell->itemReactive()))
                return cell.get();
        return nullptr;
    }

    // One move of a player: a merge where there is one, else a tap on a generator; then the frames it takes.
    void Move() {
        const auto [from, to] = Pair();
        if (from) {
            const platform::Vector2 start = ScreenOf(*from), end = ScreenOf(*to);
            app.backend.PressAt(start).NextFrame();
            for (int i = 1; i <= 8; ++i) app.backend.MoveTo({start.x + (end.x - start.x) * i / 8, start.y + (end.y - start.y) * i / 8}).NextFrame();
            app.backend.Release().NextFrame();
            app.StepFrames(40);
            ++merges;
        } else if (Field::HexCell* generator = Generator()) {
            app.backend.PressAt(ScreenOf(*generator)).NextFrame().Release().NextFrame();
            app.StepFrames(30);
            ++taps;
        } else {
            app.StepFrames(60);
        }
        CloseRewardWindows();
    }
};

struct Reading {
    double atProcessStart = 0, atBareStart = 0, afterPlay = 0;
    int taps = 0, merges = 0;
    bool played = false;
};

// Boots and plays on a screen of that size; `played` false when the play left the merge screen.
Reading Play(platform::Vector2 screen) {
    Reading reading;
    reading.atProcessStart = ResidentMb();
    Player player{screen};
    player.BootToMergeScreen();
    reading.atBareStart = ResidentMb();
    const int64_t until = player.app.loop.frameCount() + int64_t{kPlayMinutes} * 60 * 60;
    while (player.app.loop.frameCount() < until && player.OnMergeScreen()) player.Move();
    reading.played = player.OnMergeScreen();
    reading.afterPlay = ResidentMb();
    reading.taps = player.taps;
    reading.merges = player.merges;
    player.app.EndRun();
    return reading;
}

constexpr const char* kChildFlag = "--play-on-screen";

// What the child process writes: the reading's numbers on one line.
bool Write(const Reading& r, const std::string& path) {
    std::ofstream out(path);
    out << r.atProcessStart << ' ' << r.atBareStart << ' ' << r.afterPlay << ' ' << r.taps << ' ' << r.merges << ' ' << r.played << '\n';
    return static_cast<bool>(out);
}

// The play in a fresh process of this program; nothing read (played false) when it failed.
Reading PlayInAChild(platform::Vector2 screen) {
    const std::filesystem::path result = std::filesystem::temp_directory_path() / ("fennwick-bench-memory-" + std::to_string(::getpid()));
    std::filesystem::remove(result);
    const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() + " " + kChildFlag + " " +
                                std::to_string(static_cast<int>(screen.x)) + " " + std::to_string(static_cast<int>(screen.y)) + " " +
                                result.string() + " > /dev/null 2>&1";
    Reading reading;
    if (std::system(command.c_str()) == 0) {
        std::ifstream in(result);
        in >> reading.atProcessStart >> reading.atBareStart >> reading.afterPlay >> reading.taps >> reading.merges >> reading.played;
        if (!in) reading = {};
    }
    std::filesystem::remove(result);
    return reading;
}

void BM_ResidentMemoryAfterMinutesOfPlayOverItsStart(benchmark::State& state) {
    const platform::Vector2 screen{static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
    Reading reading;
    for (auto _ : state) {
        reading = PlayInAChild(screen);
        if (!reading.played) {
            state.SkipWithError("the play did not stay on the merge screen to its end");
            return;
        }
    }
    state.counters["rss_process_start_mb"] = reading.atProcessStart;
    state.counters["rss_bare_start_mb"] = reading.atBareStart;
    state.counters["rss_after_play_mb"] = reading.afterPlay;
    state.counters["ratio_vs_bare_start"] = reading.afterPlay / reading.atBareStart;
    state.counters["ratio_vs_goal"] = reading.afterPlay / kGoalMb;
    state.counters["taps"] = reading.taps;
    state.counters["merges"] = reading.merges;
}
// The game's own window and headless size, and a tall phone's.
BENCHMARK(BM_ResidentMemoryAfterMinutesOfPlayOverItsStart)->Args({540, 960})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kMillisecond);

// The bot plays the first days, to the third level, or three game days at most.
const int kBotMinutes = fwbench::Runs(3 * 24 * 60, 30);
const int kBotLevel = fwbench::Runs(3, 2);
constexpr const char* kBotSeed = "7";

struct ProcessRun {
    bool exitedCleanly = false;
    double peakMb = 0;
    std::string lastLine;
};

// Runs the binary with those arguments, its output to a file read back for its
// last line; `cacheHome` (when set) is its $XDG_CACHE_HOME.
ProcessRun RunFennwick(const std::vector<std::string>& args, const std::filesystem::path& output,
                       const std::filesystem::path& cacheHome = {}) {
    ProcessRun run;
    const pid_t child = ::fork();
    if (child == 0) {
        if (!cacheHome.empty()) ::setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
        std::vector<char*> argv;
        std::string binary = FENNWICK_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> own = args;
        for (std::string& arg : own) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::FILE* out = std::fopen(output.c_str(), "w");
        if (!out) ::_exit(127);
        ::dup2(::fileno(out), STDOUT_FILENO);
        std::FILE* null = std::fopen("/dev/null", "w");
        if (null) ::dup2(::fileno(null), STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (child < 0) return run;
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) return run;
    run.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    std::ifstream in(output);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) run.lastLine = line;
    return run;
}

// The numbers a bot's closing line names ("[bot] 30:00 level 2 coins 40 orders 3 day 1: stop").
double Named(const std::string& line, const std::string& name) {
    const size_t at = line.find(" " + name + " ");
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + name.size() + 2);
}

void BM_PeakResidentMemoryOfTheBotsRunOverABareBoot(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("fennwick-bench-bot-" + std::to_string(::getpid()));
    ProcessRun bare, bot;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        bare = RunFennwick({"--headless", "--frames", "240", "--data-dir", (dir / "bare").string()}, dir / "bare.out");
        bot = RunFennwick({"--headless", "--bot", kBotSeed, "--minutes", std::to_string(kBotMinutes), "--bot-level",
                           std::to_string(kBotLevel), "--data-dir", (dir / "bot").string()},
                          dir / "bot.out");
    }
    std::filesystem::remove_all(dir);
    if (!bare.exitedCleanly || !bot.exitedCleanly || bot.lastLine.find("[bot]") == std::string::npos) {
        state.SkipWithError(!bare.exitedCleanly ? "the bare boot failed" : "the bot's run failed or printed no closing line");
        return;
    }
    state.counters["rss_bare_boot_peak_mb"] = bare.peakMb;
    state.counters["rss_bot_run_peak_mb"] = bot.peakMb;
    state.counters["ratio_vs_bare_start"] = bot.peakMb / bare.peakMb;
    state.counters["ratio_vs_goal"] = bot.peakMb / kGoalMb;
    // "[bot] 891:50 …": the game minutes the run took.
    state.counters["bot_minutes"] = bot.lastLine.rfind("[bot] ", 0) == 0 ? std::atof(bot.lastLine.c_str() + 6) : -1;
    state.counters["bot_level"] = Named(bot.lastLine, "level");
    state.counters["bot_orders"] = Named(bot.lastLine, "orders");
}
BENCHMARK(BM_PeakResidentMemoryOfTheBotsRunOverABareBoot)->Iterations(1)->Unit(benchmark::kMillisecond);

// The real binary booted to gameplay and ten seconds into it on a tall phone's
// screen and on the game's own window, each on a fresh data folder over art
// kept by a boot before it (as a player's every start but the first); the
// peak resident sets from wait4. The interface's art is drawn for the
// screen, so this is what a bigger screen costs.
void BM_PeakResidentMemoryAtGameplayOnATallScreenOverTheSmallOne(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("fennwick-bench-screens-" + std::to_string(::getpid()));
    ProcessRun small, tall;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        auto boot = [&](const char* size, const std::string& name) {
            return RunFennwick({"--headless", "--frames", "840", "--size", size, "--data-dir", (dir / name).string()},
                               dir / (name + ".out"), dir / "cache");
        };
        boot("540x960", "warm-small");
        boot("1080x1920", "warm-tall");
        small = boot("540x960", "small");
        tall = boot("1080x1920", "tall");
    }
    std::filesystem::remove_all(dir);
    if (!small.exitedCleanly || !tall.exitedCleanly) {
        state.SkipWithError("a boot failed");
        return;
    }
    state.counters["rss_540x960_peak_mb"] = small.peakMb;
    state.counters["rss_1080x1920_peak_mb"] = tall.peakMb;
    state.counters["ratio_tall_vs_small"] = tall.peakMb / small.peakMb;
    state.counters["ratio_tall_vs_goal"] = tall.peakMb / kGoalMb;
}
BENCHMARK(BM_PeakResidentMemoryAtGameplayOnATallScreenOverTheSmallOne)->Iterations(1)->Unit(benchmark::kMillisecond);

// The bot plays from a fresh start to level 10 (or 30 game days at most) on a
// phone's screen, the real binary headless; its last frame is drawn and
// written (--screenshot), so the art of the screen it ends on is counted, as
// a plain headless run draws nothing. The peak resident set from wait4, against
// that screen's goal: 80 MB at 1080x1920, 70 at 540x960.
const int kLevelTenMinutes = fwbench::Runs(30 * 24 * 60, 30);
const int kLevelTen = fwbench::Runs(10, 2);

void BM_PeakResidentMemoryOfABotRunToLevelTen(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const double goalMb = width >= 1080 ? 80.0 : 70.0;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("fennwick-bench-level10-" + size + "-" + std::to_string(::getpid()));
    ProcessRun bot;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        bot = RunFennwick({"--headless", "--bot", kBotSeed, "--minutes", std::to_string(kLevelTenMinutes), "--bot-level",
                           std::to_string(kLevelTen), "--size", size, "--screenshot", (dir / "last.png").string(),
                           "--data-dir", (dir / "bot").string()},
                          dir / "bot.out", dir / "cache");
    }
    std::filesystem::remove_all(dir);
    if (!bot.exitedCleanly || bot.lastLine.find("[bot]") == std::string::npos) {
        state.SkipWithError("the bot's run failed or printed no closing line");
        return;
    }
    state.counters["rss_peak_mb"] = bot.peakMb;
    state.counters["ratio_vs_goal"] = bot.peakMb / goalMb;
    state.counters["bot_minutes"] = bot.lastLine.rfind("[bot] ", 0) == 0 ? std::atof(bot.lastLine.c_str() + 6) : -1;
    state.counters["bot_level"] = Named(bot.lastLine, "level");
}
BENCHMARK(BM_PeakResidentMemoryOfABotRunToLevelTen)->Args({1080, 1920})->Args({540, 960})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], kChildFlag) == 0) {
        try {
            const Reading reading = Play({static_cast<float>(std::atoi(argv[2])), static_cast<float>(std::atoi(argv[3]))});
            return Write(reading, argv[4]) ? 0 : 1;
        } catch (const std::exception&) {
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
