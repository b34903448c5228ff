/*
 * Runs the bootstrap state's loading cycle against fakes and checks what it does, in which order
 * and after how many frames. BootWorld wires the real state service into a container with slow
 * services, a fake loading window and an optional gate, which write their calls to one shared
 * journal. A test adds its services and fakes first, then calls Start, steps the loop and reads
 * the journal, the current state and the messages received. The cases cover a normal boot, the
 * closing fill of the bar, gate failures and retries, a quit, a hard reset and a mandatory update.
 */
#include "StateFakes.h"

#include "analytics/messages/AppLoadedAnalyticMessage.h"
#include "cloud/account/MandatoryUpdateView.h"
#include "core/boot/BootDiagnostics.h"
#include "game/states/BootSceneObjects.h"
#include "game/states/BootstrapGameState.h"
#include "game/states/GameStateService.h"
#include "game/states/GameplayGameState.h"
#include "platform/di/Container.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/task/Scheduler.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

using namespace statefakes;
using namespace Orchardy::Scripts::Core::States;
using Orchardy::Scripts::Analytics::AnalyticMessages::Global::AppLoadedAnalyticMessage;

namespace {

// A project container holding the game-state service, slow loading services
// and fakes of what the loop calls, stepped at 60 frames per second.
struct BootWorld {
    // Declared first because the scheduler and the slow services are built on it; members are
    // destroyed in reverse, so the loop outlives them.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    // One record for all the fakes, which is what makes the order of calls on different objects
    // comparable.
    Journal journal;
    di::Container container;
    std::shared_ptr<rx::MessageBroker> broker = std::make_shared<rx::MessageBroker>();
    std::shared_ptr<FakeSceneService> scenes = std::make_shared<FakeSceneService>(journal);
    std::shared_ptr<BootSceneObjects> sceneObjects = std::make_shared<BootSceneObjects>();
    std::shared_ptr<FakeGate> gate;
    std::vector<std::shared_ptr<SlowLoading>> services;
    std::vector<AppLoadedAnalyticMessage> appLoaded;
    rx::Disposable appLoadedSubscription;

    BootWorld() {
        platform::FrameLoop::SetCurrent(&loop);
        // A static flag that outlives a single world, so it is set anew for each one and does not
        // depend on the test that ran before.
        Orchardy::Scripts::Core::BootDiagnostics::initPassCompleted = true;
        // The callback captures `this`, so a world must stay where it was built; the destructor
        // ends the subscription before the list it fills is gone.
        appLoadedSubscription = broker->Receive<AppLoadedAnalyticMessage>().Subscribe(
            [this](const AppLoadedAnalyticMessage& m) { appLoaded.push_back(m); });
        sceneObjects->loadingWindow = std::make_shared<FakeLoadingWindow>(journal);
        // The running version that the update check compares with the remote minimum; it reappears
        // as "build=1.126" in the support entry.
        sceneObjects->appVersion = "1.126";
    }
    ~BootWorld() { appLoadedSubscription.Dispose(); }

    // Call it before Start, which binds the services collected so far. The tests pass -1 for a
    // service that does not finish by itself and stays pending until its state is set by hand.
    void AddService(int framesToLoad, std::string name = "slow") {
        services.push_back(std::make_shared<SlowLoading>(loop, framesToLoad, &journal, std::move(name)));
    }
    // Has to come before Start as well, because entering the bootstrap state already attaches the
    // gate.
    void UseGate() {
        gate = std::make_shared<FakeGate>(loop, journal);
        sceneObjects->gate = gate;
    }
    // Binds everything and then starts the container, whose initialise pass enters the bootstrap
    // state. Anything a test binds itself has to be in the container before this call.
    void Start() {
        for (auto& s : services) container.BindInstance<Orchardy::Scripts::Core::ILoading>(s);
        container.BindInstance<Orchardy::Scripts::Core::Scenes::ISceneService>(scenes);
        container.BindInstance(sceneObjects);
        container.BindInstance(broker);
        GameStateService::Bind(container);
        container.Start(loop);
    }
    // Asks the service each time, since the current state changes while the loop is stepped.
    std::shared_ptr<IGameState> state() { return container.Resolve<GameStateService>()->current(); }
    bool inGameplay() { return dynamic_cast<GameplayGameState*>(state().get()) != nullptr; }
    bool inBootstrap() { return dynamic_cast<BootstrapGameState*>(state().get()) != nullptr; }
    bool Has(const std::string& entry) const { return std::ranges::find(journal, entry) != journal.end(); }
    // Position of the first matching entry, or the journal's size when there is none. A missing
    // entry therefore sorts after every recorded one, and an "is before" check fails when its left
    // side was never recorded.
    size_t IndexOf(const std::string& entry) const {
        return static_cast<size_t>(std::ranges::find(journal, entry) - journal.begin());
    }
};

} // namespace

TEST(BootstrapGameState, WaitsForEverySlowServiceThenLoadsMainSceneAndEntersGameplay) {
    BootWorld world;
    world.AddService(5, "fast");
    world.AddService(30, "slow");
    world.Start();
    EXPECT_TRUE(world.inBootstrap()) << "the initialise pass enters the bootstrap state";

    // After 28 frames the 5-frame service is done and the 30-frame one is not: 1 of 2 loaded gives
    // the fill of 0.50.
    world.loop.Step(28);
    EXPECT_TRUE(world.inBootstrap());
    EXPECT_FALSE(world.Has("Load(MainScene,false,false)")) << "one service is still loading";
    EXPECT_TRUE(world.Has("window.Fill(0.50,50%,1)")) << "half the services loaded shows half the bar";

    // Frame 38 in all, which leaves the loop 8 frames after the slow service to load the scene and
    // switch states.
    world.loop.Step(10);
    EXPECT_TRUE(world.inGameplay());
    EXPECT_TRUE(world.Has("Load(MainScene,false,false)"));
    // An index below the size means that the entry exists, so the scene load had finished and was
    // not merely requested.
    EXPECT_LT(world.IndexOf("Loaded(MainScene)"), world.journal.size());
    ASSERT_EQ(world.appLoaded.size(), 1u);
    EXPECT_DOUBLE_EQ(world.appLoaded[0].gateWait(), 0.0);
    EXPECT_EQ(testsupport::LogLinesWith("BootstrapGameState OnExit"), 1);
}

TEST(BootstrapGameState, FinalFillMakesUpTheMinimumLoadingTimeOnlyWithoutAGate) {
    struct Case {
        int framesToLoad;
        bool withGate;
        const char* expectedFill; // nullptr: no fill at all
    };
    // 2 frames at 60 fps: the loop completes after 50 ms, 50 ms are left of
    // the minimum; 20 frames are past it. A gate always gives 300 ms.
    const Case cases[] = {
        {2, false, "window.FullFill(0.050)"},
        {20, false, nullptr},
        {2, true, "window.FullFill(0.300)"},
        {20, true, "window.FullFill(0.300)"},
    };
    for (const Case& c : cases) {
        BootWorld world;
        if (c.withGate) world.UseGate();
        world.AddService(c.framesToLoad);
        world.Start();
        // The 40 extra frames are about 667 ms, enough for the longest fill of 300 ms (18 frames)
        // and the scene load after it.
        world.loop.Step(c.framesToLoad + 40);
        // Gameplay entry fills the bar at once (0 s) before it fades; only the
        // loop's own fill, before "MainScene", counts here.
        const auto beforeMainScene = world.journal.begin() + static_cast<long>(world.IndexOf("Load(MainScene,false,false)"));
        // Looks only at entries before the scene load; if that load were missing, the range would
        // be the whole journal.
        const bool filled = std::any_of(world.journal.begin(), beforeMainScene,
                                        [](const std::string& e) { return e.starts_with("window.FullFill"); });
        if (c.expectedFill) {
            EXPECT_TRUE(world.Has(c.expectedFill)) << c.framesToLoad << " frames, gate " << c.withGate;
            EXPECT_LT(world.IndexOf(c.expectedFill), world.IndexOf("Load(MainScene,false,false)"));
        } else {
            EXPECT_FALSE(filled) << c.framesToLoad << " frames, gate " << c.withGate;
        }
        EXPECT_TRUE(world.inGameplay());
    }
}

TEST(BootstrapGameState, GateFailureIsPresentedRetriedAndClearedByLoading) {
    BootWorld world;
    world.UseGate();
    // A service that never loads by itself keeps the cycle waiting, so the gate's failure handling
    // can be watched for as long as the test needs.
    world.AddService(-1, "stuck");
    world.Start();
    EXPECT_TRUE(world.Has("gate.Attach"));

    world.gate->online = false;
    // 200 frames at 60 per second are about 3.3 s.
    world.loop.Step(200); // past the offline grace
    EXPECT_GT(world.gate->presented, 0);
    EXPECT_EQ(world.gate->lastPresented.reason, Orchardy::Scripts::Core::EBootFailureReason::Offline);
    // The prefix "window.Fill" does not match "window.FullFill" entries, so only the progress
    // steps of the bar are looked for.
    EXPECT_FALSE(std::ranges::any_of(world.journal, [](const std::string& e) { return e.starts_with("window.Fill"); }))
        << "offline, the bar does not move";

    // The three calls map in order to the recorded flags: a retry when offline gives false, a
    // retry when stalled gives true, and the restored connection gives false.
    world.gate->retryTapped(Orchardy::Scripts::Core::EBootFailureReason::Offline);
    world.gate->retryTapped(Orchardy::Scripts::Core::EBootFailureReason::Stalled);
    world.gate->online = true;
    world.gate->restored();
    EXPECT_EQ(world.services[0]->retries, (std::vector<bool>{false, true, false}));

    // Ends the stuck load by hand; the cycle has to notice it and go on to gameplay although a
    // failure was presented earlier.
    world.services[0]->state.SetValue(ELoadingState::Loaded);
    world.loop.Step(40);
    EXPECT_TRUE(world.inGameplay());
    // The failure is taken off the screen first, while the gate is still attached.
    EXPECT_LT(world.IndexOf("gate.Dismiss"), world.IndexOf("gate.Detach"));
    ASSERT_EQ(world.appLoaded.size(), 1u);
    EXPECT_DOUBLE_EQ(world.appLoaded[0].gateWait(), 0.25);

    world.gate->retryTapped(Orchardy::Scripts::Core::EBootFailureReason::Stalled);
    EXPECT_EQ(world.services[0]->retries.size(), 3u) << "a completed boot ignores retries";
}

TEST(BootstrapGameState, AQuitWhileServicesLoadEndsTheCycleWithoutPresentingAFailure) {
    BootWorld world;
    world.UseGate();
    world.AddService(-1, "stuck");
    world.Start();
    // The service is still pending after these frames, so the quit arrives in the middle of the
    // wait.
    world.loop.Step(10);
    // The shell ends every pending wait once the quit has been heard.
    world.loop.RequestQuit();
    world.scheduler.EndPendingWaits();
    world.loop.Step(10);
    EXPECT_EQ(world.gate->presented, 0) << "a quit is no stalled boot";
    EXPECT_EQ(testsupport::LogLinesWith("loading cycle failed"), 0);
    EXPECT_TRUE(world.inBootstrap()) << "the next start loads again";
}

TEST(BootstrapGameState, HardResetHidesTheWindowAndStaysInBootstrap) {
    BootWorld world;
    auto reset = std::make_shared<FakeHardReset>(true);
    // Bound before Start so that the boot finds it; the other tests run without such a service.
    world.container.BindInstance<IHardResetService>(reset);
    world.AddService(2);
    world.Start();
    world.loop.Step(30);

    EXPECT_EQ(reset->checks, 1);
    EXPECT_TRUE(world.Has("window.Hide"));
    EXPECT_TRUE(world.inBootstrap());
    // A boot that stops for the reset does not count as loaded, so no message is sent.
    EXPECT_TRUE(world.appLoaded.empty());
}

namespace {

using Orchardy::Scripts::Core::BootDiagnostics;
using Orchardy::Scripts::MandatoryUpdate::MandatoryUpdateView;

// Keeps the addresses it is given and reports success, so a test can count openings without
// leaving the process.
struct RecordingUrlOpener final : platform::device::IUrlOpener {
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// The update screen as a scene holds it: hidden, with its button.
MandatoryUpdateView* PlaceHiddenUpdateView(platform::scene::Scene& scene) {
    platform::scene::Node* root = scene.CreateNode("MandatoryUpdateView");
    root->SetActive(false);
    root->CreateChild("Update")->AddComponent<platform::ui::Button>();
    const nlohmann::json json = {{"updateButton", "Update"}};
    platform::scene::ComponentSettings settings(json, "MandatoryUpdateView", nullptr);
    return root->AddComponent<MandatoryUpdateView>(settings);
}

} // namespace

TEST(BootstrapGameState, MandatoryUpdateCheckRunsOnceAfterRemoteConfigLoads) {
    struct Case {
        const char* minVersion;
        bool hasUpdateView;
        bool bootStops;
    };
    // An outdated version stops the boot only if there is a screen to show: with minimum 9.0
    // against 1.126, the row without a view goes on to gameplay.
    const Case cases[] = {
        {"1.126", true, false},  // up to date
        {"9.0", false, false},   // outdated, but nothing to show: boots on
        {"9.0", true, true},     // outdated: the update screen
    };
    for (const Case& c : cases) {
        // Log lines add up over the cases, so each case compares the count with the one it started
        // from.
        const int missingViewLinesBefore = testsupport::LogLinesWith("no MandatoryUpdateView in the scene");
        BootWorld world;
        world.UseGate();
        auto scenes = std::make_shared<platform::scene::SceneManager>(world.loop);
        platform::scene::Scene& scene = scenes->CreateScene("BaseScene");
        MandatoryUpdateView* view = c.hasUpdateView ? PlaceHiddenUpdateView(scene) : nullptr;
        auto urls = std::make_shared<RecordingUrlOpener>();
        if (view) view->Use(urls, Orchardy::Scripts::Cloud::ApplicationInfo{});
        world.container.BindInstance(scenes);
        auto remote = std::make_shared<FakeRemoteConfig>();
        remote->minVersion = c.minVersion;
        world.container.BindInstance<Orchardy::Scripts::Core::IRemoteConfigService>(remote);
        world.AddService(20);
        world.Start();

        world.loop.Step(3);
        // The gate and the services are already running, yet the minimum version must not be read
        // until the remote configuration reports Loaded.
        EXPECT_EQ(remote->reads, 0) << "not loaded yet";
        remote->state.SetValue(ELoadingState::Loaded);
        world.loop.Step(2);
        // One check may read the configuration more than once, so the count is remembered and
        // later compared, not expected to be 1.
        const int readsAfterCheck = remote->reads;
        EXPECT_GT(readsAfterCheck, 0);
        // Takes the total to 45 frames, well past the 20 that the slow service needs, so a boot
        // that is not stopped reaches gameplay.
        world.loop.Step(40);
        EXPECT_EQ(remote->reads, readsAfterCheck) << "checked once";

        if (view) {
            EXPECT_EQ(view->node().activeSelf(), c.bootStops) << c.minVersion;
            platform::ui::PointerEventData tap;
            // The click is sent in both view cases. With the screen still hidden it must open
            // nothing, so the expected count is 0 for the current version and 1 for the outdated
            // one.
            view->node().Find("Update")->GetComponent<platform::ui::Button>()->OnPointerClick(tap);
            EXPECT_EQ(urls->opened.size(), c.bootStops ? 1u : 0u) << "the shown screen's button opens the store";
        }
        EXPECT_EQ(world.inBootstrap(), c.bootStops) << c.minVersion;
        EXPECT_EQ(world.Has("Load(MainScene,false,false)"), !c.bootStops) << c.minVersion;
        // Support is offered only in the case that stops, with the running version and the minimum
        // in its text.
        EXPECT_EQ(world.Has("gate.Support(mandatory_update build=1.126 min=9.0,5000)"), c.bootStops) << c.minVersion;
        const int missingViewLines = testsupport::LogLinesWith("no MandatoryUpdateView in the scene");
        EXPECT_EQ(missingViewLines - missingViewLinesBefore, c.hasUpdateView ? 0 : 1) << c.minVersion;
    }
}

// The support mail the update screen offers later still names what went
// wrong during the boot; a boot that completed starts its diagnostics clean.
TEST(BootstrapGameState, OnlyACompletedBootClearsTheFirstBootError) {
    for (const bool outdated : {false, true}) {
        BootWorld world;
        world.UseGate();
        // Diagnostics start before the error is logged below, so that they can record it; the two
        // assertions after it confirm this before the boot begins.
        BootDiagnostics::AutoStart();
        BootDiagnostics::initPassCompleted = true;
        auto scenes = std::make_shared<platform::scene::SceneManager>(world.loop);
        // The view has to be there in both rounds: without it an outdated version would boot on
        // and there would be no stopped boot to compare.
        PlaceHiddenUpdateView(scenes->CreateScene("BaseScene"));
        world.container.BindInstance(scenes);
        auto remote = std::make_shared<FakeRemoteConfig>();
        remote->minVersion = outdated ? "9.0" : "1.126";
        // Already loaded at Start, so the version check does not wait and the two rounds differ
        // only in the minimum version.
        remote->state.SetValue(ELoadingState::Loaded);
        world.container.BindInstance<Orchardy::Scripts::Core::IRemoteConfigService>(remote);
        world.AddService(20);
        platform::Log::Error("store read failed");
        ASSERT_NE(BootDiagnostics::current(), nullptr);
        ASSERT_TRUE(BootDiagnostics::current()->hasError());

        world.Start();
        world.loop.Step(60);

        EXPECT_EQ(world.inBootstrap(), outdated);
        EXPECT_TRUE(world.Has("gate.Detach")) << "both ends release the gate";
        // The outdated round stops at the update screen and keeps "store read failed"; the round
        // that reaches gameplay has no first error left.
        EXPECT_EQ(BootDiagnostics::current()->firstError(),
                  outdated ? std::optional<std::string>("store read failed") : std::nullopt);
    }
}
