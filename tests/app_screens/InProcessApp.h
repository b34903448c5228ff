#pragma once
#include "app/AppEngine.h"
#include "app/GameBoot.h"
#include "app/LocalPlatform.h"
#include "app/PointerBridge.h"
#include "game/states/GameplayGameState.h"
#include "game/states/IGameStateService.h"
#include "core/time/ServerTime.h"
#include "progress/days/IntroComicsWindowData.h"
#include "story/messenger/views/StoryMessengerWindowData.h"
#include "story/service/IStoryService.h"
#include "platform/core/Clock.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/core/FrameLoop.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/task/Scheduler.h"
#include "ui/windows/IWindowService.h"
#include "support/TempDir.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace appscreens {

// Where a tap on a node lands: the centre of its rect on the screen.
inline platform::Vector2 CentreOf(const platform::scene::Node& node) {
    platform::Vector3 corners[4];
    node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// The window component of that name while it shows; null before it opens and once it is gone.
template <class T>
T* OpenWindow(Orchardy::Scripts::Core::IWindowService& windows, const char* name) {
    platform::scene::Node* canvas = windows.windowCanvas();
    platform::scene::Node* node = canvas ? canvas->FindChildRecursive(name) : nullptr;
    return node && node->activeInHierarchy() ? node->GetComponent<T>() : nullptr;
}

// The app as a player starts it, over the local stand-ins in the test's own
// process: its clock stepped with the frames, taps going through the app's
// pointer bridge, its version the one the build gives players.
struct InProcessApp {
    // The game reads the app's clock from the start, also before its platform
    // starts (a test that writes a schedule for "now").
    explicit InProcessApp(platform::Vector2 screen) : engine{loop, screen}, input{backend, loop, screen} {
        Orchardy::Scripts::Core::ServerTime::SetClocks(&clock, &clock);
    }
    ~InProcessApp() { boot.reset(); }
    InProcessApp(const InProcessApp&) = delete;
    InProcessApp& operator=(const InProcessApp&) = delete;

    testsupport::TempDir dir;
    // Where the data and configuration folders go, and what content the game
    // reads; a test may point them elsewhere before starting.
    std::filesystem::path root = dir.path();
    std::filesystem::path assetsDir = testsupport::SourceDir() / "assets";
    std::filesystem::path resourcesDir = testsupport::SourceDir() / "Orchardy" / "Resources";
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::ManualClock clock{platform::UtcTime{} + std::chrono::hours(24 * 365 * 54)};
    app::AppEngine engine;
    platform::input::ScriptedInputBackend backend;
    platform::input::InputSystem input;
    app::PointerBridge bridge{loop, input};
    std::unique_ptr<app::GameBoot> boot;

    // Most tests start as a player who has been through the guided first
    // chapters (the tower's intro still plays, and the save is otherwise new);
    // a test of those chapters clears this before the first start.
    bool pastFirstChapters = true;
    // The chapters such a player has seen: the guided opening and the short
    // tutorials the game queues when a tool or generator first shows, which
    // would otherwise dim the screen of every test that unlocks one. A test
    // of one of them takes it out of the list.
    std::vector<std::string> chaptersPlayedBefore = {
        "tutorial_core_gameplay",       "tutorial_core_gameplay_2",         "tutorial_second_pot",
        "tutorial_mortar",              "tutorial_flask",                   "tutorial_new_stone_generator",
        "tutorial_pending_plant_generator", "tutorial_generator_upgrade", "tutorial_produce_mushrooms",
        "tutorial_login_rewards"};

    app::LocalPlatform& StartPlatform() {
        // Game time moves with the frames, as it does for the bot, so a countdown
        // reads the same however fast the machine runs them: the engine's game
        // time reads this clock for both the date and the time since boot.
        app::LocalPlatform& platform =
            engine.StartPlatform(clock, clock, {root / "data", assetsDir, app::LocalPlatform::Mode::Headless, {"fennwick"}});
        if (pastFirstChapters && !platform.preferences().HasKey("StoryService")) {
            std::string tracked;
            for (const std::string& id : chaptersPlayedBefore) tracked += (tracked.empty() ? "\"" : ", \"") + id + "\"";
            platform.preferences().SetString(
                "StoryService", R"({"promisedChapters": ["intro"], "trackedChapters": [)" + tracked + "]}");
            platform.preferences().Commit();
        }
        return platform;
    }

    void StartBoot() {
        app::GameBoot::Setup setup;
        setup.assetsDir = assetsDir;
        setup.resourcesDir = resourcesDir;
        setup.version = FENNWICK_VERSION;
        setup.deviceIdFolder = root / "config";
        boot = std::make_unique<app::GameBoot>(engine, setup);
        boot->Start();
    }

    // As the shell ends a run: the waits end while the boot they resume into still exists.
    void EndRun() {
        scheduler.EndPendingWaits();
        boot.reset();
    }

    bool InGameplay() {
        namespace States = Orchardy::Scripts::Core::States;
        if (!boot || !boot->container().started()) return false;
        auto states = boot->container().TryResolve<States::IGameStateService>();
        return states && std::dynamic_pointer_cast<States::GameplayGameState>(states->current());
    }

    // Starts the platform and the boot, runs for at most a minute until
    // gameplay, then lets the loading window go. False when gameplay was not reached.
    bool BootToGameplay() {
        StartPlatform();
        StartBoot();
        for (int frame = 0; frame < 60 * 60 && !InGameplay(); ++frame) StepFrames(1);
        if (!InGameplay()) return false;
        StepFrames(60);
        WaitForPromisedChapters();
        return true;
    }

    // A first start plays the story's opening chapters (the tower's intro
    // among them) before the player has the screen; at most half a minute.
    // The chats among them are skipped, as a player in a hurry would.
    void WaitForPromisedChapters() {
        auto story = boot->container().TryResolve<Orchardy::Scripts::Story::IStoryService>();
        if (!story) return;
        for (int frame = 0; frame < 30 * 60 && (story->isChapterRunning() || story->isAnyPromisedChapter()); ++frame) {
            SkipStoryChat();
            SkipIntroComics();
            StepFrames(1);
        }
    }

    // Closes the story messenger when it shows; true when it did.
    bool SkipStoryChat() {
        auto windows = boot->container().TryResolve<Orchardy::Scripts::Core::IWindowService>();
        using ChatData = Orchardy::Scripts::Story::Messenger::StoryMessengerWindowData;
        if (!windows || !windows->openWindowsRx().Contains(Orchardy::Scripts::Core::WindowKey<ChatData>())) return false;
        windows->CloseFor<ChatData>();
        return true;
    }

    // Closes the intro comics when they show, as the skip button does; true when it did.
    bool SkipIntroComics() {
        auto windows = boot->container().TryResolve<Orchardy::Scripts::Core::IWindowService>();
        using ComicsData = Orchardy::Scripts::Progress::IntroComicsWindowData;
        if (!windows || !windows->openWindowsRx().Contains(Orchardy::Scripts::Core::WindowKey<ComicsData>())) return false;
        windows->CloseFor<ComicsData>();
        return true;
    }

    // A press and release through the app's pointer bridge, and the frames the tap takes.
    void Tap(platform::Vector2 at) {
        backend.PressAt(at).NextFrame().Release().NextFrame();
        StepFrames(3);
    }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(std::chrono::microseconds(16667));
            loop.RunFrame(1.0f / 60);
        }
    }
};

} // namespace appscreens
