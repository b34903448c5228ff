/*
 * Starts a real dependency container through BootstrapInstaller and checks what comes out of it.
 * Wired fills the installer from a window test world and an in-memory store; its tests then
 * install the bindings, start the container and look at the resolved services, the initialise
 * order and the case with an input left out. Relaunch keeps one store and one registry over two
 * starts, so that the second start reads what the first one saved. In both fixtures the installer
 * must be filled before InstallBindings, and the bindings must be in place before Start.
 */
#include "core/time/TimerTestFixture.h"
#include "ui/windows/WindowWorld.h"

#include "core/boot/BootDiagnostics.h"
#include "core/graphics/ShaderWarmupService.h"
#include "game/install/BootstrapInstaller.h"
#include "core/loading/ELoadingState.h"
#include "core/login/ILoginService.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/save/SaveService.h"
#include "core/time/ITimeService.h"
#include "platform/di/IInitializable.h"
#include "platform/prefs/SqlitePreferences.h"
#include "ui/factories/IInnerViewFactory.h"
#include "ui/factories/IWindowFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace Orchardy::Scripts::Core;
using windowtest::TestWindow;
using windowtest::TestWindowData;

// Runs its check inside the container's initialise pass.
struct InitProbe : di::IInitializable {
    std::function<void()> check;
    void Initialize() override { check(); }
};

std::shared_ptr<platform::prefs::IPreferences> MemoryStore() {
    return std::shared_ptr<platform::prefs::IPreferences>(platform::prefs::SqlitePreferences::OpenInMemory());
}

// The installer over the window stack the game wires: content from a
// built-in folder, a save store, the view inputs, a window canvas.
struct Wired : testing::Test {
    windowtest::WindowWorld w;
    PersistentRegistry registry;
    di::Container container;
    BootstrapInstaller installer;

    Wired() {
        // Both flags are static and outlive a test, so an earlier one may have left them true;
        // cleared here, a true value can only come from this test's own installer.
        BootDiagnostics::installStarted = false;
        BootDiagnostics::initPassCompleted = false;
        installer.loop = &w.loop;
        installer.persistentRegistry = &registry;
        installer.activeSceneName = "BaseScene";
        installer.platform.preferences = MemoryStore();
        installer.platform.content = w.system;
        // The scene manager is a member of w, so the shared pointer gets a deleter that does
        // nothing; the default one would delete an object it does not own.
        installer.views.scenes =
            std::shared_ptr<platform::scene::SceneManager>(&w.scenes, [](platform::scene::SceneManager*) {});
        installer.views.components = w.components;
        installer.views.registry = w.registry;
    }
};

TEST_F(Wired, AWindowOpensThroughTheResolvedWindowService) {
    installer.InstallBindings(container);
    container.Start(w.loop);
    auto windows = container.Resolve<WindowService>();
    EXPECT_EQ(container.Resolve<IWindowService>().get(), windows.get());
    EXPECT_EQ(windows->windowCanvas(), &w.canvas->node()) << "the service finds the scene's window canvas";

    TestWindowData data;
    data.text = "pears";
    auto open = windows->OpenFor(data, "button_click");
    w.Run(open);
    // The open has to be finished before the lookup below, since the window is only expected on
    // the canvas once the task has completed.
    ASSERT_TRUE(open.IsCompleted());
    auto* window = static_cast<TestWindow*>(windows->FindView<TestWindowData>());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->data()->text, "pears");
    EXPECT_EQ(window->transform().parent(), &w.canvas->node()) << "placed on the window canvas";
    EXPECT_EQ(w.Refs("windows/Test"), 1) << "the template came through the bound content service";

    EXPECT_TRUE(windows->CloseFor<TestWindowData>("button_click"));
    EXPECT_FALSE(windows->openWindowsRx().Contains(WindowKey<TestWindowData>()));
}

TEST_F(Wired, ServicesAreCreatedAtStartBeforeAnyoneAsksForThem) {
    installer.InstallBindings(container);
    // Counted after InstallBindings and before Start, so a higher count later can only stem from
    // services built during the start, not from the bindings themselves.
    const long contentHolders = w.system.use_count();
    const long registryHolders = w.registry.use_count();
    container.Start(w.loop);
    // The content service and the factories keep what they were built over.
    EXPECT_GT(w.system.use_count(), contentHolders) << "content service not built at start";
    EXPECT_GT(w.registry.use_count(), registryHolders) << "view factories not built at start";
    // The warm-up's initialise hook has already run.
    EXPECT_NE(container.Resolve<ShaderWarmupService>()->loadingState().Value(), ELoadingState::None);
    EXPECT_NE(container.TryResolve<IWindowFactory>(), nullptr);
    EXPECT_NE(container.TryResolve<IInnerViewFactory>(), nullptr);
    EXPECT_EQ(container.TryResolve<WindowFactory>(), nullptr) << "factories are bound through their interfaces only";
}

TEST_F(Wired, TheBootSentinelRunsAfterEveryOtherInitialiseHook) {
    EXPECT_FALSE(BootDiagnostics::installStarted);
    installer.InstallBindings(container);
    EXPECT_TRUE(BootDiagnostics::installStarted);

    // Bound after the whole table, so only the sentinel's order puts it last.
    bool sawPassOpen = false;
    bool sawSaveLoaded = false;
    auto probe = std::make_shared<InitProbe>();
    probe->check = [&] {
        // Start calls this lambda while the test function is still running, so capturing the
        // locals by reference holds. The flag still being false proves that the sentinel had not
        // yet run.
        sawPassOpen = !BootDiagnostics::initPassCompleted;
        sawSaveLoaded = container.Resolve<SaveService>()->loadingState().Value() == ELoadingState::Loaded;
    };
    container.BindInterfacesTo<InitProbe>().AsSingle().FromInstance(probe);
    container.Start(w.loop);

    EXPECT_TRUE(sawPassOpen) << "the sentinel ran before a later-bound hook";
    EXPECT_TRUE(sawSaveLoaded);
    EXPECT_TRUE(BootDiagnostics::initPassCompleted);
}

TEST_F(Wired, WithoutTheViewInputsTheWindowServiceIsOffAndTheRestStands) {
    // Must be cleared before InstallBindings, because the installer chooses from its inputs what
    // to bind; the window service and window factory then resolve to null while content and login
    // stay.
    installer.views.registry = nullptr;
    installer.InstallBindings(container);
    container.Start(w.loop);
    EXPECT_EQ(container.TryResolve<IWindowService>(), nullptr);
    EXPECT_EQ(container.TryResolve<IWindowFactory>(), nullptr);
    EXPECT_NE(container.TryResolve<IContentService>(), nullptr);
    EXPECT_NE(container.TryResolve<ILoginService>(), nullptr);
    EXPECT_TRUE(BootDiagnostics::initPassCompleted);
}

// Two runs of the game on one save store, days apart.
struct Relaunch : testing::Test {
    std::shared_ptr<platform::prefs::IPreferences> store = MemoryStore();
    PersistentRegistry registry;
    std::unique_ptr<timetest::SteppedTime> time;
    std::unique_ptr<di::Container> container;

    void Launch(DateTime at) {
        // The earlier run has to save and close before the new clock and container replace it, or
        // the next login would not find its records in the store.
        Quit();
        time = std::make_unique<timetest::SteppedTime>(at);
        container = std::make_unique<di::Container>();
        BootstrapInstaller installer;
        installer.loop = &time->loop;
        installer.persistentRegistry = &registry;
        installer.activeSceneName = "BaseScene";
        installer.platform.preferences = store;
        installer.InstallBindings(*container);
        container->Start(time->loop);
    }
    void Quit() {
        if (!container) return;
        // Saving comes first because the services must still be alive to write their records. The
        // container goes before time, whose loop it was started on. A second call finds no
        // container and does nothing, so the destructor may call this after a test has already
        // quit.
        container->Resolve<ISaveService>()->SaveAll(ESaveLoadReason::AppQuit);
        container->Dispose();
        container.reset();
        time.reset();
    }
    ~Relaunch() override { Quit(); }
};

TEST_F(Relaunch, LoginReadsTheLastLoginTheSaveServiceLoadedBeforeIt) {
    Launch(timetest::Utc(2024, 3, 4, 10));
    EXPECT_EQ(container->Resolve<ILoginService>()->daysSinceLastLoginRx().Value(), 1) << "first run";
    // From 4 March 10:00 to 7 March 09:00 is 71 hours, less than three full days, yet 3 is
    // expected: the count goes by calendar date, not by elapsed hours.
    Launch(timetest::Utc(2024, 3, 7, 9));
    EXPECT_EQ(container->Resolve<ILoginService>()->daysSinceLastLoginRx().Value(), 3);
    // 7 March 2024 is a Thursday and the next Monday is 11 March, hence 4.
    EXPECT_EQ(container->Resolve<ITimeService>()->DaysUntilNextMonday(), 4) << "a Thursday";
}

} // namespace
