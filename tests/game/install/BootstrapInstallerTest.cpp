/*
 * Checks the installer with a small set-up of a loop, one scene, a registry, an in-memory store
 * and an event system. The fixture fills these in, and a test may change the installer before it
 * calls InstallBindings and then Start. Further tests cover how behaviours receive their injection
 * when they wake, and how a ReactiveBehavior ties subscriptions and cancellation tokens to its own
 * lifetime.
 */
#include "game/install/BootstrapInstaller.h"
#include "core/behaviour/GameBehaviour.h"
#include "core/loading/ELoadingState.h"
#include "core/loading/ILoading.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/save/SaveService.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "core/reporting/GlobalEventSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Orchardy::Scripts::Core;

// Counts the call and then hands on to the base class, so the normal construction still takes
// place.
struct CountingBehaviour : GameBehaviour {
    int injections = 0;
    void Construct(di::Resolver& resolver) override {
        ++injections;
        GameBehaviour::Construct(resolver);
    }
};

struct Installer : testing::Test {
    // The order of these members matters: the scene manager is built on the loop, and the scene is
    // created by the manager.
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("BaseScene");
    PersistentRegistry registry;
    di::Container container;
    BootstrapInstaller installer;

    Installer() {
        installer.loop = &loop;
        installer.persistentRegistry = &registry;
        installer.activeSceneName = "BaseScene";
        installer.platform.preferences =
            std::shared_ptr<platform::prefs::IPreferences>(platform::prefs::SqlitePreferences::OpenInMemory());
        // The installer receives a plain pointer to a component on a node of the fixture's scene.
        installer._globalEventSystemInstance = scene.CreateNode("Events")->AddComponent<GlobalEventSystem>();
    }
};

TEST_F(Installer, TheSaveServiceIsCreatedAtStartAndLoadsInItsInitialiseHook) {
    installer.InstallBindings(container);
    // No frame is stepped after Start, so the Loaded state checked below must have been reached
    // within Start itself.
    container.Start(loop);
    auto save = container.TryResolve<ISaveService>();
    ASSERT_NE(save, nullptr);
    auto loading = container.TryResolve<SaveService>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(static_cast<ILoading&>(*loading).loadingState().Value(), ELoadingState::Loaded);
    // Compares the shared pointers, so the container has to give out the very store the installer
    // was given.
    EXPECT_EQ(container.Resolve<platform::prefs::IPreferences>(), installer.platform.preferences);
    EXPECT_EQ(container.Resolve<GlobalEventSystem>().get(), installer._globalEventSystemInstance);
}

TEST_F(Installer, ATestSceneBindsNothingButStillStoresTheContainer) {
    // The scene name alone makes the difference here; the store and the other pieces are still
    // set, yet no save service is bound.
    installer.activeSceneName = "MergeTestScene";
    installer.InstallBindings(container);
    container.Start(loop);
    EXPECT_EQ(container.TryResolve<ISaveService>(), nullptr);
    EXPECT_EQ(BootstrapInstaller::container(), &container);
}

TEST_F(Installer, MissingPlatformPiecesLeaveTheirBindingsOut) {
    // Assigning an empty value drops the platform pieces set by the constructor, including the
    // store that the save service needs.
    installer.platform = {};
    installer._globalEventSystemInstance = nullptr;
    installer.InstallBindings(container);
    container.Start(loop);
    EXPECT_EQ(container.TryResolve<ISaveService>(), nullptr);
    EXPECT_EQ(container.TryResolve<GlobalEventSystem>(), nullptr);
}

TEST_F(Installer, GameBehavioursInjectThemselvesOnceWhenTheyWake) {
    installer.InstallBindings(container);
    container.Start(loop);
    // The node is active, so the component wakes inside AddComponent and is already injected when
    // the pointer comes back.
    auto* woken = scene.CreateNode("View")->AddComponent<CountingBehaviour>();
    EXPECT_TRUE(woken->isInitialized());
    EXPECT_EQ(woken->injections, 1);
    woken->Init();
    EXPECT_EQ(woken->injections, 1) << "already injected";

    // An object a scene container injected before it woke does not inject again.
    platform::scene::Node* inactive = scene.CreateNode("Hidden");
    // The node is switched off before the component is added, because on an active node it would
    // wake and inject itself at once. The count goes to 1 with the explicit Inject and stays there
    // when the node is activated.
    inactive->SetActive(false);
    auto* preInjected = inactive->AddComponent<CountingBehaviour>();
    container.Inject(*preInjected);
    inactive->SetActive(true);
    EXPECT_EQ(preInjected->injections, 1);
}

TEST(ReactiveBehaviorLifetime, DestroyEndsSubscriptionsAndTokens) {
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("S");
    auto* behaviour = scene.CreateNode("Node")->AddComponent<ReactiveBehavior>();
    bool disposed = false;
    behaviour->collector.Add(rx::Disposable::Create([&] { disposed = true; }));
    task::CancellationTokenSource caller;
    task::CancellationToken linked = behaviour->AddToken(caller.Token());
    // The None token never cancels, so the resulting token can end only through the behaviour.
    task::CancellationToken own = behaviour->AddToken(task::CancellationToken::None());

    // Destroying the node destroys the behaviour with it, so that pointer must not be used after
    // this line. The tokens are values held by the test and can still be queried.
    platform::scene::Object::DestroyImmediate(&behaviour->node());
    EXPECT_TRUE(disposed);
    EXPECT_TRUE(own.IsCancellationRequested());
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(caller.IsCancellationRequested()) << "the caller's own source is left alone";
}

TEST(ReactiveBehaviorLifetime, ALinkedTokenAlsoEndsWithTheCaller) {
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    auto* behaviour = scenes.CreateScene("S").CreateNode("Node")->AddComponent<ReactiveBehavior>();
    task::CancellationTokenSource caller;
    // The linked token ends when either side ends, but the link runs one way: cancelling the
    // caller leaves the behaviour's own source running, so its other work goes on.
    task::CancellationToken linked = behaviour->AddToken(caller.Token());
    caller.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(behaviour->cts.IsCancellationRequested());
}

} // namespace
