// What the game costs the machine while a player looks at it and does
// nothing, in a window: the real binary on the tower and on the merge screen,
// against the engine's demo scene (which never stops moving) in a window of
// the same size, each a process of its own on the same display. Processor
// time (user and system, every thread) over the same seconds, read from
// /proc once each process has settled. Runs under an X display (the build
// runs it under xvfb-run); clicks sent through the XTest extension close the
// window the game opens with and then open the merge screen by the tower's
// cauldron button.
#include "BenchProcess.h"
#include "BenchSmoke.h"
#include "support/Report.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Where the cauldron button sits on the tower, and the close button of the
// reward chain window the set-up game opens on it, as shares of the window.
constexpr double kCauldronX = 0.863;
constexpr double kCauldronY = 0.922;
constexpr double kCloseX = 0.896;
constexpr double kCloseY = 0.170;
constexpr double kGoal = 1.1;

using namespace std::chrono_literals;

std::filesystem::path Root() {
    return std::filesystem::temp_directory_path() / ("fennwick-bench-idle-" + std::to_string(::getpid()));
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A child process of the game; killed (and reaped) when it goes.
class Game {
public:
    // `cacheHome`: its $XDG_CACHE_HOME, so the art it keeps is its own.
    Game(const std::vector<std::string>& argv, const std::filesystem::path& cacheHome) {
        pid_ = ::fork();
        if (pid_ == 0) fwbench::ExecQuietly(argv, cacheHome);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        for (int i = 0; i < 100 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(50ms);
        if (::waitpid(pid_, &status, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
    }
    bool alive() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

    // User and system seconds of every thread so far.
    std::optional<double> CpuSeconds() const {
        const std::string stat = ReadText("/proc/" + std::to_string(pid_) + "/stat");
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) return std::nullopt;
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        // After the name: state is field 3; utime and stime are fields 14 and 15.
        unsigned long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14) utime = std::stoull(field);
            if (i == 15) stime = std::stoull(field);
        }
        return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }

    // Share of a core over `seconds` from now.
    std::optional<double> CoreShareOver(std::chrono::duration<double> seconds) const {
        const auto before = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(seconds);
        const auto after = CpuSeconds();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!before || !after || !alive()) return std::nullopt;
        return (*after - *before) / wall;
    }

private:
    pid_t pid_ = -1;
};

// Waits for `text` among what the log got after its first `from` bytes: the
// bot run that set the folder up wrote the same lines before this game started.
// A log shorter than that was turned over at the start and is read whole.
bool WaitForLog(const std::filesystem::path& log, size_t from, const std::string& text, const Game& game, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (!game.alive()) return false;
        const std::string all = ReadText(log);
        if (all.find(text, all.size() < from ? 0 : from) != std::string::npos) return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

// A click at a share of the game's window, through XTest (loaded at run time:
// only its library, not its headers, is on every machine with an X server).
bool ClickInWindow(double shareX, double shareY) {
    using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
    using FakeButton = int (*)(Display*, unsigned int, Bool, unsigned long);
    void* xtest = ::dlopen("libXtst.so.6", RTLD_NOW);
    if (!xtest) return false;
    auto motion = reinterpret_cast<FakeMotion>(::dlsym(xtest, "XTestFakeMotionEvent"));
    auto button = reinterpret_cast<FakeButton>(::dlsym(xtest, "XTestFakeButtonEvent"));
    Display* display = XOpenDisplay(nullptr);
    bool clicked = false;
    if (display && motion && button) {
        const Window root = DefaultRootWindow(display);
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, root, &rootReturn, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && !clicked; ++i) {
                char* name = nullptr;
                XWindowAttributes attributes{};
                if (!XFetchName(display, children[i], &name) || !name) continue;
                const bool game = std::string(name) == "Fennwick";
                XFree(name);
                if (!game || !XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
                const int x = attributes.x + static_cast<int>(shareX * attributes.width);
                const int y = attributes.y + static_cast<int>(shareY * attributes.height);
                motion(display, -1, x, y, 0);
                XFlush(display);
                std::this_thread::sleep_for(100ms);
                button(display, 1, True, 0);
                XFlush(display);
                std::this_thread::sleep_for(80ms);
                button(display, 1, False, 0);
                XFlush(display);
                clicked = true;
            }
            if (children) XFree(children);
        }
    }
    if (display) XCloseDisplay(display);
    ::dlclose(xtest);
    return clicked;
}

void BM_IdleWindowOnTheTowerAndTheMergeScreenOverTheDemo(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X display (run it under xvfb-run)");
        return;
    }
    const std::chrono::duration<double> window = fwbench::Runs(6.0, 3.0) * 1s;
    const std::filesystem::path root = Root();
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    double tower = 0, merge = 0, demo = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(root);
        const std::filesystem::path data = root / "data", cache = root / "cache";
        // A game past its opening chat: a short headless bot run on the same data folder.
        {
            const std::string bot = "XDG_CACHE_HOME=" + cache.string() + " " + std::string(FENNWICK_BINARY) + " --headless --bot 7 --minutes 20 --data-dir " + data.string() +
                                    " > /dev/null 2>&1";
            if (std::system(bot.c_str()) != 0) {
                state.SkipWithError("the bot run that sets the game up failed");
                break;
            }
        }
        std::optional<double> towerShare, mergeShare, demoShare;
        {
            const size_t logBefore = ReadText(data / "fennwick.log").size();
            Game game({FENNWICK_BINARY, "--data-dir", data.string(), "--size", size}, cache);
            if (!WaitForLog(data / "fennwick.log", logBefore, "GameplayGameState OnEnter", game, 120s)) {
                state.SkipWithError("the windowed game did not reach gameplay");
                break;
            }
            std::this_thread::sleep_for(3s); // the loading window's fade and the window it opens with
            if (!ClickInWindow(kCloseX, kCloseY)) {
                state.SkipWithError("could not click in the game's window");
                break;
            }
            std::this_thread::sleep_for(3s); // the window's close and the tower's first moves
            towerShare = game.CoreShareOver(window);
            if (!ClickInWindow(kCauldronX, kCauldronY)) {
                state.SkipWithError("could not click in the game's window");
                break;
            }
            std::this_thread::sleep_for(4s); // the screen's travel and its first moves
            mergeShare = game.CoreShareOver(window);
        }
        {
            Game game({FENNWICK_BINARY, "--demo", "--data-dir", (root / "demo").string(), "--size", size}, cache);
            std::this_thread::sleep_for(3s);
            demoShare = game.CoreShareOver(window);
        }
        if (!towerShare || !mergeShare || !demoShare) {
            state.SkipWithError("a windowed process ended early");
            break;
        }
        tower = *towerShare;
        merge = *mergeShare;
        demo = *demoShare;
    }
    std::filesystem::remove_all(root);
    if (demo <= 0) return;
    std::printf("idle window: tower %.3f, merge screen %.3f, demo %.3f of a core\n", tower, merge, demo);
    fwbench::ReportRatio(state, {"tower_core_share", tower}, {"demo_core_share", demo}, "tower_over_demo");
    fwbench::ReportRatio(state, {"merge_core_share", merge}, {"demo_core_share", demo}, "merge_over_demo");
    state.counters["ratio_vs_goal"] = std::max(tower, merge) / demo / kGoal;
}
BENCHMARK(BM_IdleWindowOnTheTowerAndTheMergeScreenOverTheDemo)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
