/*
 * Gives the scene tests a scene service that runs on a frame loop moving only when a test steps
 * it. A load goes from the service through the loader to the scene manager, which builds the
 * scenes the registry has registered, and the ready message comes back over the broker. The
 * screen, the broker subscriptions and the state subscription all append to one journal, so a test
 * can check order across them.
 */
#pragma once
#include "core/scenes/ITransitionScreen.h"
#include "core/scenes/SceneInitializedMessage.h"
#include "core/scenes/SceneLoader.h"
#include "core/scenes/ScenePreloadMessage.h"
#include "core/scenes/SceneRegistry.h"
#include "core/scenes/SceneService.h"
#include "core/scenes/SceneTransitionService.h"
#include "core/scenes/SceneUnloadMessage.h"

#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Observable.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Scheduler.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace scenestest {

using namespace Orchardy::Scripts::Core::Scenes;

inline std::string Text(const SceneContext& c) {
    // Indexed by the numeric value of the state, so the entries must stay in the order of
    // ESceneState and cover all its values.
    static const char* const kStates[] = {"None", "Loading", "Loaded", "ContainerInitialized", "Unloading", "Unloaded"};
    return "(" + std::string(SceneNames::ToName(c.sceneName)) + ", " + kStates[static_cast<int>(c.state)] + ")";
}

// Writes what it is asked into a shared journal. An opening can be held
// open until the test releases it.
class FakeTransitionScreen final : public ITransitionScreen {
public:
    explicit FakeTransitionScreen(std::vector<std::string>& journal) : journal_(journal) {}

    void CoverScreen() override { journal_.push_back("cover"); }
    task::Task<void> PlayToMergeScreenOpening() override { return Opening("open merge"); }
    task::Task<void> PlayToTowerScreenOpening() override { return Opening("open tower"); }

    bool holdOpenings = false;
    void ReleaseOpening() {
        // Before the first opening there is no source, and the call does nothing.
        if (pending_) pending_->TrySetResult();
    }

private:
    // Each opening replaces the completion source, so ReleaseOpening reaches only the latest one.
    // Unless openings are held, the source is completed before its task is returned and the caller
    // has nothing to wait for.
    task::Task<void> Opening(const char* what) {
        journal_.push_back(what);
        pending_.emplace();
        if (!holdOpenings) pending_->TrySetResult();
        return pending_->task();
    }

    std::vector<std::string>& journal_;
    std::optional<task::CompletionSource<void>> pending_;
};

// The real registry, loader, transition service and scene service over a
// stepped frame loop, with every broker message and state change written
// to one journal in the order they happened.
struct SceneServiceFixture {
    // Declared first because the screen keeps a reference to it. Members are destroyed in reverse
    // order, so the subscriptions at the end go while the journal and broker they use still exist.
    std::vector<std::string> journal;
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    rx::MessageBroker broker;
    di::Container project;
    platform::scene::SceneManager manager{loop};
    SceneRegistry registry{&project, &broker};
    std::shared_ptr<FakeTransitionScreen> screen = std::make_shared<FakeTransitionScreen>(journal);
    // The loader wants a shared pointer, but the manager is a plain member. Aliasing an empty
    // shared_ptr gives a pointer that owns nothing, so the loader cannot delete it.
    SceneService service{std::make_shared<SceneTransitionService>(screen),
                         std::make_shared<SceneLoader>(std::shared_ptr<platform::scene::SceneManager>(
                             std::shared_ptr<void>(), &manager)),
                         &broker, &loop};
    rx::CompositeDisposable subscriptions;

    SceneServiceFixture() {
        project.Start(loop);
        registry.RegisterScenes(manager);
        broker.Receive<ScenePreloadMessage>()
            .Subscribe([this](const ScenePreloadMessage& m) { journal.push_back(m.ToString()); })
            .AddTo(subscriptions);
        broker.Receive<SceneUnloadMessage>()
            .Subscribe([this](const SceneUnloadMessage& m) { journal.push_back(m.ToString()); })
            .AddTo(subscriptions);
        broker.Receive<SceneInitializedMessage>()
            .Subscribe([this](const SceneInitializedMessage& m) { journal.push_back(m.ToString()); })
            .AddTo(subscriptions);
        // Skip(1) drops the value delivered on subscribing, (BaseScene, None), so the journal
        // starts empty.
        service.currentScene().AsObservable().Skip(1)
            .Subscribe([this](const SceneContext& c) { journal.push_back(Text(c)); })
            .AddTo(subscriptions);
    }

    // A scene that never announces itself ready: its root stays inactive.
    void NeverReady(SceneName scene) {
        registry.SetInstaller(scene, [](SceneInstallContext& context) { context.root.SetActive(false); });
    }

    // Steps until the task ends (or a generous frame budget runs out).
    template <class T>
    void StepUntilDone(const task::Task<T>& task, int maxFrames = 20) {
        // A task that is already complete costs no frame. Running out of frames is not reported,
        // so the caller has to check the task; a load that is meant to hang uses up the whole
        // budget.
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) loop.Step(1);
    }

    // Empties the journal in place, which keeps the screen's reference valid and leaves only later
    // entries for the next check.
    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }
};

} // namespace scenestest
