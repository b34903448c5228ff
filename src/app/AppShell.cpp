#include "app/AppShell.h"

#include "platform/debug_console/DebugConsole.h"

#include "app/AppEngine.h"
#include "bot/Bot.h"
#include "bot/GameClock.h"
#include "core/time/ServerTime.h"
#include "core/utils/ProcessRandom.h"
#include "app/GameBoot.h"
#include "app/LocalPlatform.h"
#include "app/FramePace.h"
#include "app/PointerBridge.h"
#include "app/QuitGrace.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/HeapSettings.h"
#include "platform/core/Log.h"
#include "platform/device/DesktopNotifier.h"
#include "platform/device/LocalNotifications.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/input/SdlInputBackend.h"
#include "platform/render/RasterDiskCache.h"
#include "platform/render/TextureCache.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/WindowDevice.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/view/FramePresenter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

namespace app {
namespace {

// SIGINT and SIGTERM quit the way closing the window does; the handler only
// notes it, the frame loop acts on it. It is reset once it ran, so a second
// signal ends the process at once, the quit that cannot wait.
volatile std::sig_atomic_t quitSignalled = 0;

void NoteQuitSignal(int) { quitSignalled = 1; }

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = NoteQuitSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Per frame, until it is done: the debug grant of --add-coins.
class DebugCoins {
public:
    DebugCoins(const AppOptions& options, GameBoot* boot)
        : pending_(options.addCoins.has_value() && boot != nullptr), coins_(options.addCoins.value_or(0)), boot_(boot) {}
    void Tick() {
        if (pending_ && boot_->AddDebugCoins(coins_)) pending_ = false;
    }

private:
    bool pending_;
    int coins_;
    GameBoot* boot_;
};

void QuitOnSignal(platform::FrameLoop& loop) {
    if (quitSignalled && !loop.quitRequested()) {
        platform::Log::Info("[App] quit signal received");
        loop.RequestQuit();
    }
}

void EndRun(platform::FrameLoop& loop, GameBoot* boot, const platform::IMonotonicClock& clock,
            const std::function<void()>& frame) {
    FinishQuit(loop, [boot] { return boot && boot->UploadInFlight(); }, clock, frame);
}

bool PrepareDataDir(const AppOptions& options) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "fennwick: cannot create the data folder %s: %s\n", options.dataDir.c_str(), ec.message().c_str());
        return false;
    }
    if (!platform::Log::OpenFile(options.dataDir / "fennwick.log"))
        platform::Log::Warning("[App] cannot open the log file in {}", options.dataDir.string());
    return true;
}

bool WriteScreenshot(const AppOptions& options, platform::view::FramePresenter* presenter) {
    if (options.screenshot.empty() || !presenter) return true;
    if (presenter->Capture(options.screenshot)) return true;
    std::fprintf(stderr, "fennwick: cannot write the screenshot %s\n", options.screenshot.c_str());
    return false;
}

// The game's clocks: real in every run but the bot's, whose game clock moves
// with its frames (a headless loop otherwise only steps its own frame time).
struct Clocks {
    platform::SystemUtcClock systemUtc;
    platform::BootTimeClock bootTime;
    bot::GameClock game;
    bool useGame = false;
    const platform::IUtcClock& utc() const { return useGame ? static_cast<const platform::IUtcClock&>(game) : systemUtc; }
    const platform::IMonotonicClock& monotonic() const {
        return useGame ? static_cast<const platform::IMonotonicClock&>(game) : bootTime;
    }
};

// The game boots unless the demo scene was asked for; the boot lives as long
// as the engine it runs in.
std::unique_ptr<GameBoot> StartContent(const AppOptions& options, AppEngine& engine, int outputHeight,
                                       const platform::IMonotonicClock* bootClock = nullptr) {
    if (options.demo) {
        engine.LoadDemo(options.assetsDir, outputHeight);
        return nullptr;
    }
    // Rasterised art is kept in the user's cache folder, so a start draws
    // only what changed since the last one.
    if (const auto folder = platform::render::RasterDiskCache::DefaultFolder(); !folder.empty())
        platform::render::TextureCache::Process()->SetDiskCache(std::make_shared<platform::render::RasterDiskCache>(
            folder, platform::render::RasterDiskCache::BuildKey(FENNWICK_VERSION)));
    GameBoot::Setup setup;
    setup.assetsDir = options.assetsDir;
    setup.resourcesDir = std::filesystem::path(FENNWICK_RESOURCES_DIR);
    setup.version = FENNWICK_VERSION;
    setup.loadedRecordsFile = options.dumpLoadedRecords;
    setup.bootClock = bootClock;
    auto boot = std::make_unique<GameBoot>(engine, std::move(setup));
    boot->Start();
    return boot;
}

// The SDL renderer's own name ("software", "opengl", ...), as the warm-up's log names the device.
std::string RendererName(platform::render::Device& device) {
    SDL_RendererInfo info{};
    if (!device.Sdl() || SDL_GetRendererInfo(device.Sdl(), &info) != 0 || !info.name) return "unknown";
    return info.name;
}

LocalPlatform::Setup PlatformSetup(const AppOptions& options, LocalPlatform::Mode mode) {
    return LocalPlatform::Setup{options.dataDir, options.assetsDir, mode, options.arguments};
}

// While the bot only waits (energy, brewings, cooldowns), a frame steps this
// many frames' worth of game time: the loop's time and the game clock alike,
// since the game's countdowns follow the one and its dates the other.
constexpr int kBotIdleSpeedUp = 10;

int RunHeadless(const AppOptions& options, platform::FrameLoop& loop, Clocks& clocks) {
    const platform::Vector2 size{static_cast<float>(options.width), static_cast<float>(options.height)};
    AppEngine engine(loop, size);
    engine.StartPlatform(clocks.utc(), clocks.monotonic(), PlatformSetup(options, LocalPlatform::Mode::Headless));
    platform::input::ScriptedInputBackend inputBackend;
    platform::input::InputSystem input(inputBackend, loop, size);
    PointerBridge pointers(loop, input);

    // Drawing is only needed for a screenshot; a plain headless run skips it.
    std::unique_ptr<platform::render::SoftwareDevice> device;
    std::unique_ptr<platform::view::FramePresenter> presenter;
    if (!options.screenshot.empty()) {
        device = std::make_unique<platform::render::SoftwareDevice>(options.width, options.height);
        if (!device->IsValid()) {
            std::fprintf(stderr, "fennwick: cannot make a %dx%d off-screen surface\n", options.width, options.height);
            return 1;
        }
        // Only the frame the screenshot writes is drawn: drawing every frame off-screen costs far more than the game.
        presenter = std::make_unique<platform::view::FramePresenter>(loop, engine.sceneRenderer(), *device, false);
        engine.UseRenderer(&presenter->renderer(), RendererName(*device));
    }
    // After the renderer: the game's warm-up prepares the renderer that will draw it.
    auto boot = StartContent(options, engine, options.height, &clocks.bootTime);

    std::unique_ptr<bot::Bot> player;
    if (options.botSeed && boot) {
        bot::Bot::Setup setup;
        setup.project = &boot->container();
        setup.scenes = &engine.scenes();
        setup.input = &inputBackend;
        setup.clock = &clocks.game;
        if (LocalPlatform* local = engine.localPlatform()) {
            setup.ads = &local->ads();
            setup.store = &local->store();
        }
        setup.screenSize = size;
        setup.buysWithMoney = options.botBuys;
        player = std::make_unique<bot::Bot>(setup);
    }
    const auto frameStep = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(platform::FrameLoop::kDefaultStep));
    const auto botMinutes = std::chrono::minutes(options.botMinutes);
    const auto stepBotFrame = [&](int speedUp) {
        if (!clocks.useGame) return;
        clocks.game.Advance(frameStep * speedUp);
        loop.RunFrame(platform::FrameLoop::kDefaultStep * speedUp);
        if (clocks.game.SaveDue() && !clocks.game.Save(options.dataDir))
            platform::Log::Warning("[App] cannot keep the bot's game clock in {}", options.dataDir.string());
    };

    DebugCoins debugCoins(options, boot.get());
    const long long frames = options.frames.value_or(-1);
    bool reachedGameplay = false;
    for (long long i = 0; (frames < 0 || i < frames) && !loop.quitRequested(); ++i) {
        QuitOnSignal(loop);
        if (loop.quitRequested()) break;
        if (player) {
            if (clocks.game.elapsed() >= botMinutes || (options.botLevel && player->playerLevel() >= *options.botLevel)) break;
            player->BeforeFrame();
            stepBotFrame(player->idle() ? kBotIdleSpeedUp : 1);
            // A boot waits for real servers in real time; unpaced, the bot's
            // frames would spend the run's game minutes before gameplay began.
            // Once gameplay began the pacing is over for the run.
            if (boot && !reachedGameplay && !(reachedGameplay = boot->InGameplay()))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else {
            loop.RunFrame(platform::FrameLoop::kDefaultStep);
        }
        debugCoins.Tick();
        if (options.heartbeat > 0 && (i + 1) % options.heartbeat == 0) platform::Log::Info("[App] frame {}", i + 1);
    }
    if (player) player->Finish();
    const int code = WriteScreenshot(options, presenter.get()) ? 0 : 1;
    // The run ends as a player's does: the game hears the quit (and saves) while it still exists.
    // The server answers the quit's upload in real time, so its grace is real time under the bot too.
    EndRun(loop, boot.get(), clocks.bootTime, [&loop, &clocks, &stepBotFrame] {
        if (clocks.useGame) stepBotFrame(1);
        else loop.RunFrame(platform::FrameLoop::kDefaultStep);
        // Frame time is stepped, so this only keeps the wait for a real server from spinning a core.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    return code;
}

// The task bar and the window switcher show the game's own icon.
void SetWindowIcon(SDL_Window* window, const std::filesystem::path& assetsDir) {
    const std::filesystem::path file = GameIcon(assetsDir, 256);
    SDL_Surface* icon = IMG_Load(file.string().c_str());
    if (!icon) {
        platform::Log::Warning("[App] no window icon at {}: {}", file.string(), IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

void HandleWindowEvent(const SDL_WindowEvent& e, platform::FrameLoop& loop) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: loop.SetFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: loop.SetFocus(false); break;
    case SDL_WINDOWEVENT_MINIMIZED: loop.SetPaused(true); break;
    case SDL_WINDOWEVENT_RESTORED: loop.SetPaused(false); break;
    default: break;
    }
}

// Whether any of the events was the player's (a key, a pointer, a touch, a pad).
bool PumpEvents(platform::FrameLoop& loop, platform::input::SdlInputBackend& input,
                platform::debug_console::DebugConsole& console) {
    SDL_Event e;
    bool player = false;
    while (SDL_PollEvent(&e)) {
        player = player || (e.type >= SDL_KEYDOWN && e.type < SDL_CLIPBOARDUPDATE);
        if (e.type == SDL_QUIT) loop.RequestQuit();
        else if (console.HandleEvent(e)) continue;
        else if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e.window, loop);
        else if (e.type == SDL_APP_WILLENTERBACKGROUND) loop.SetPaused(true);
        else if (e.type == SDL_APP_DIDENTERFOREGROUND) loop.SetPaused(false);
        input.HandleEvent(e);
    }
    return player;
}

int RunWindowed(const AppOptions& options, platform::FrameLoop& loop, const Clocks& clocks) {
    SDL_Window* window = SDL_CreateWindow("Fennwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        std::fprintf(stderr, "fennwick: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SetWindowIcon(window, options.assetsDir);
    int code = 0;
    {
        platform::render::WindowDevice device(window);
        const platform::Vector2 size = device.IsValid()
                                           ? platform::Vector2{static_cast<float>(device.Width()), static_cast<float>(device.Height())}
                                           : platform::Vector2{static_cast<float>(options.width), static_cast<float>(options.height)};
        // Before the engine, so the device is still open while the scenes' players stop at the end.
        platform::audio::MixerAudioBackend audioBackend;
        if (!audioBackend.isOpen()) platform::Log::Warning("[App] no sound device; playing silently");
        AppEngine engine(loop, size);
        engine.StartPlatform(clocks.utc(), clocks.monotonic(), PlatformSetup(options, LocalPlatform::Mode::Windowed));
        // The game's sound services play through the window's device; a headless run keeps them silent.
        engine.localPlatform()->UseAudio(&audioBackend);
        platform::input::SdlInputBackend inputBackend(window);
        platform::input::InputSystem input(inputBackend, loop, inputBackend.pixelSize());
        PointerBridge pointers(loop, input);
        std::unique_ptr<platform::view::FramePresenter> presenter;
        // F1 or the backquote key; compiled out of release builds.
        platform::debug_console::DebugConsole console(window, device.Sdl(), engine.debugOptions());
        if (device.IsValid()) {
            presenter = std::make_unique<platform::view::FramePresenter>(loop, engine.sceneRenderer(), device);
            presenter->SetOverlay([&console] {
                if (!console.visible()) return false;
                console.Render();
                return true;
            });
            engine.UseRenderer(&presenter->renderer(), RendererName(device));
        } else {
            platform::Log::Error("[App] no renderer for the window; nothing will be drawn");
        }
        // After the renderer: the game's warm-up prepares the renderer that will draw it.
        auto boot = StartContent(options, engine, static_cast<int>(size.y));

        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const auto seconds = [frequency](Uint64 counter) { return static_cast<double>(counter) / frequency; };
        Uint64 last = SDL_GetPerformanceCounter();
        long long ran = 0;
        // The demo shows what the engine's drawing costs at full pace, so it
        // keeps it; the game's loops at rest take the half pace.
        FramePace pace(!options.demo, seconds(last));
        platform::tween::TweenManager* tweens = platform::tween::TweenManager::For(&loop);
        const auto frame = [&] {
            if (PumpEvents(loop, inputBackend, console)) pace.Input(seconds(SDL_GetPerformanceCounter()));
            const Uint64 now = SDL_GetPerformanceCounter();
            loop.RunFrame(static_cast<double>(now - last) / frequency);
            last = now;
            pace.Frame(seconds(now), !presenter || presenter->lastFrameShown(), tweens && tweens->movedFiniteTween());
            // Without vsync, hold the frame to its pace instead of spinning a
            // core; from the slower paces input comes through at once.
            const double wait = pace.step() - (seconds(SDL_GetPerformanceCounter()) - seconds(now));
            if (wait <= 0.002) return;
            if (pace.waitsForInput()) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000.0));
            else SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        };
        DebugCoins debugCoins(options, boot.get());
        while (!loop.quitRequested() && (!options.frames || ran < *options.frames)) {
            QuitOnSignal(loop);
            if (loop.quitRequested()) break;
            frame();
            debugCoins.Tick();
            ++ran;
        }
        if (!WriteScreenshot(options, presenter.get())) code = 1;
        EndRun(loop, boot.get(), clocks.monotonic(), frame);
    }
    SDL_DestroyWindow(window);
    return code;
}

// SDL falls back to its offscreen driver when there is no display; a player
// would then see nothing, so only a real display (or an explicitly chosen
// driver) counts.
bool InitDisplay() {
    const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverChosen && SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
        std::fprintf(stderr, "fennwick: no display available; run with --headless to play without a window\n");
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "fennwick: no display available (%s); run with --headless to play without a window\n", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (!driverChosen && (name == "offscreen" || name == "dummy" || name == "evdev")) {
        SDL_Quit();
        std::fprintf(stderr, "fennwick: no display available; run with --headless to play without a window\n");
        return false;
    }
    return true;
}

// A timer's start after the game quit: the notification comes from the file,
// never from the command line. Nothing else of the game starts.
int DeliverNotification(const AppOptions& options) {
    const auto notification =
        platform::device::LocalNotifications::ReadScheduled(options.dataDir / "notifications.json", *options.deliverNotification);
    if (!notification) {
        platform::Log::Info("[App] notification {} is no longer scheduled", *options.deliverNotification);
        return 0;
    }
    platform::device::DbusDesktopNotifier notifier("Fennwick", GameIcon(options.assetsDir));
    return notifier.Show(*notification) ? 0 : 1;
}

} // namespace

int RunApp(const AppOptions& options) {
    platform::KeepLargeBlocksSeparate();
    if (options.deliverNotification) return DeliverNotification(options);
    if (!options.headless && !InitDisplay()) return 2;
    if (!PrepareDataDir(options)) return 1;
    InstallQuitSignals();
    Clocks clocks;
    if (options.botSeed) {
        // One seed, one game: every random source follows it and time moves with the frames,
        // continuing from the clock an earlier run on this data folder left.
        Orchardy::Scripts::Core::Utils::UseRunSeed(*options.botSeed);
        clocks.useGame = true;
        const bool kept = clocks.game.Load(options.dataDir);
        if (options.botStart && !kept) clocks.game.SetStart(*options.botStart);
        if (options.botStart && kept && clocks.game.start() != *options.botStart) {
            std::fprintf(stderr, "fennwick: the bot's clock in %s started on another day than --bot-start; start on a fresh data folder\n",
                         options.dataDir.c_str());
            return 2;
        }
        Orchardy::Scripts::Core::ServerTime::SetClocks(&clocks.game, &clocks.game);
    }
    platform::FrameLoop loop(options.headless ? nullptr : &clocks.monotonic());
    // Owned here so waits still pending at quit end cancelled instead of leaking.
    task::Scheduler scheduler(loop);
    platform::Log::Info("[App] start: version {}, {} data folder {}", FENNWICK_VERSION, options.headless ? "headless," : "windowed,",
                        options.dataDir.string());

    if (options.headless) {
        const int code = RunHeadless(options, loop, clocks);
        if (clocks.useGame) {
            clocks.game.Save(options.dataDir);
            Orchardy::Scripts::Core::ServerTime::SetClocks(nullptr, nullptr);
        }
        if (!loop.quitRequested()) loop.RequestQuit();
        platform::Log::Info("[App] quit after {} frames", loop.frameCount());
        return code;
    }

    const int code = RunWindowed(options, loop, clocks);
    SDL_Quit();
    platform::Log::Info("[App] quit after {} frames", loop.frameCount());
    return code;
}

} // namespace app
