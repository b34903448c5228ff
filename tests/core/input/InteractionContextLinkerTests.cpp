/*
 * Runs scenes through the real scene manager and registry, and reads from one journal which on and
 * off calls reach a scene's interactions. The service lives in the project container, so its
 * remembered states outlast a scene, while the interactions belong to the scene container in which
 * the linker is bound. A test sets an installer for a scene, loads it for one frame and compares
 * the calls recorded since the journal was last taken. The installer has to be set before its
 * scene is loaded.
 */
#include "InputFakes.h"

#include "core/input/InteractionContextLinker.h"
#include "core/input/InteractionService.h"
#include "core/scenes/SceneRegistry.h"

#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace inputtest;
using namespace Orchardy::Scripts::Core::Input;
using namespace Orchardy::Scripts::Core::Scenes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A scene feature that switches input from its own initialise hook.
class InputAtStart final : public di::IInitializable {
public:
    explicit InputAtStart(std::shared_ptr<IInteractionService> service) : service_(std::move(service)) {}
    // The plain reason tells this call apart from a replay by the linker, which would put the
    // APPLY_CACHED prefix in front of it.
    void Initialize() override {
        service_->SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Disabled, "RoomUnlock");
    }

private:
    std::shared_ptr<IInteractionService> service_;
};

// Scenes built by the registry under a project container that holds the
// interaction service, as the game wires them.
struct LinkerWorld {
    // Declared first so that it outlives the service, containers and scenes below, whose fakes
    // write into it.
    std::vector<std::string> journal;
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    rx::MessageBroker broker;
    di::Container project;
    // Starts with an empty group, so until a scene is linked the journal can get entries from the
    // fake event system alone, the ones that begin with "ui".
    std::shared_ptr<InteractionService> service =
        std::make_shared<InteractionService>(std::make_shared<FakeEventSystem>(journal), InteractionGroup{});
    platform::scene::SceneManager manager{loop};
    SceneRegistry registry{&project, &broker};

    LinkerWorld() {
        // Bound in the project container only; a scene's resolver, such as the one that builds
        // InputAtStart, finds the service through this parent.
        project.BindInstance<IInteractionService>(service);
        project.Start(loop);
        registry.RegisterScenes(manager);
    }

    // The scene's world interactions, linked the way scene installers do.
    void WithInteractions(SceneName scene, std::vector<std::string> names, bool switchesAtStart = false) {
        // Names and flag are captured by value because the installer is kept after this call
        // returns. The journal is reached through this, so the world must stay where it is while
        // scenes load.
        registry.SetInstaller(scene, [this, names, switchesAtStart](SceneInstallContext& context) {
            // The hook is bound ahead of the linker, so the linker running first cannot be a mere
            // result of it being bound first.
            if (switchesAtStart) {
                context.container.Bind<InputAtStart>()
                    .To<di::IInitializable>()
                    .AsSingle()
                    .FromMethod([](di::Resolver& r) { return std::make_shared<InputAtStart>(r.Resolve<IInteractionService>()); });
            }
            // Binds one more IInteraction per name; the linked group keeps this order, so "field"
            // is called before "pot".
            for (const std::string& name : names)
                context.container.BindInstance<IInteraction>(std::make_shared<FakeInteraction>(name, journal));
            InteractionContextLinker::Bind(context.container);
        });
    }

    void Load(SceneName scene) {
        manager.LoadScene(std::string(SceneNames::ToName(scene)));
        // The load finishes within this one frame, initialise hooks included, so tests can read
        // the journal straight after.
        loop.Step(1);
    }
    // Hands out the calls since the last Take and leaves the journal empty.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

TEST(InteractionContextLinkerTest, SceneInteractionsGetTheRememberedStateWhenTheSceneInitialises) {
    LinkerWorld w;
    w.service->SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Disabled, "Tutorial");
    w.WithInteractions(SceneName::TowerScene, {"tower"});
    w.Take();

    w.Load(SceneName::TowerScene);
    // The text after the last arrow is the reason of the call that set the state. Tutorial
    // switched the non-UI group before the scene existed; the UI group still has Ctor, its reason
    // from construction.
    EXPECT_THAT(w.Take(), ElementsAre("tower off OverrideInteractionGroup() -> APPLY_CACHED -> Tutorial",
                                      "ui on OverrideInteractionGroup() -> APPLY_CACHED -> Ctor"));
}

// Nothing was asked between the scenes; the next scene still starts with
// the state the previous one ended in.
TEST(InteractionContextLinkerTest, NextSceneGetsTheStateLeftByThePreviousOne) {
    LinkerWorld w;
    w.WithInteractions(SceneName::TowerScene, {"tower"});
    w.WithInteractions(SceneName::MergeScreenScene, {"field", "pot"});
    w.Load(SceneName::TowerScene);
    w.service->SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Disabled, "RoomUnlock");
    w.Take();

    w.Load(SceneName::MergeScreenScene);
    // Applying a remembered state also stores the longer reason. The first load turned Ctor into
    // "OverrideInteractionGroup() -> APPLY_CACHED -> Ctor" and the second wraps that again, while
    // RoomUnlock was set between the loads and is wrapped once.
    EXPECT_THAT(w.Take(), ElementsAre("field off OverrideInteractionGroup() -> APPLY_CACHED -> RoomUnlock",
                                      "pot off OverrideInteractionGroup() -> APPLY_CACHED -> RoomUnlock",
                                      "ui on OverrideInteractionGroup() -> APPLY_CACHED -> "
                                      "OverrideInteractionGroup() -> APPLY_CACHED -> Ctor"));
}

TEST(InteractionContextLinkerTest, LinksBeforeTheScenesOtherInitialiseHooks) {
    LinkerWorld w;
    w.WithInteractions(SceneName::TowerScene, {"tower"}, /*switchesAtStart=*/true);
    w.Load(SceneName::TowerScene);
    std::vector<std::string> calls = w.Take();
    ASSERT_FALSE(calls.empty());
    // Had the hook run before the linking, the journal would end with the linker's replayed UI
    // call instead.
    EXPECT_EQ(calls.back(), "tower off RoomUnlock") << "the scene's own hook reached its interactions";
}

TEST(InteractionContextLinkerTest, InteractionsOfAnUnloadedSceneGetNoMoreCalls) {
    LinkerWorld w;
    w.WithInteractions(SceneName::TowerScene, {"tower"});
    w.Load(SceneName::TowerScene);
    // This test sets no installer for MainScene, so it links no new group in place of the tower's;
    // the silence below comes from the old group being released on unload.
    w.Load(SceneName::MainScene);
    w.Take();

    w.service->SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Disabled, "Story");
    EXPECT_THAT(w.Take(), IsEmpty());
}

} // namespace
