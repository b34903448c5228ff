#pragma once
#include "merge_field/model/FieldFixture.h"

#include "support/RecordingSounds.h"
#include "core/input/EInputGroup.h"
#include "core/input/EInputGroupState.h"
#include "core/input/IInteractionBlockerService.h"
#include "core/scenes/ISceneService.h"
#include "core/utils/ColorPalette.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_screen/grid/HexGridView.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gridtest {

using namespace Orchardy::Scripts;
namespace Field = Orchardy::Scripts::MergeField;
namespace Screen = Orchardy::Scripts::MergeScreen;
using Core::Input::EInputGroup;
using Core::Input::EInputGroupState;

constexpr float kFrame = 1.0f / 60.0f;

// Keeps both the history of calls and the latest state of each group, so a test can check the
// order of switches as well as where they ended.
class RecordingBlocker final : public Core::Input::IInteractionBlockerService {
public:
    void SetInputGroupState(EInputGroup group, EInputGroupState state, std::string source) override {
        // A call from "PLayLvlBlockersRemoval" that disables the Ui group is kept as
        // "PLayLvlBlockersRemoval:Ui=off"; tests compare against this exact form.
        calls.push_back(source + (group == EInputGroup::Ui ? ":Ui=" : ":NonUi=") + (state == EInputGroupState::Enabled ? "on" : "off"));
        current[group] = state;
    }
    // Throws if the NonUi group has no entry; GridWorld's constructor puts one in.
    EInputGroupState nonUiCachedState() const override { return current.at(EInputGroup::NonUi); }
    // Looks at the groups present in the map, so an empty map counts as all enabled.
    bool AllEnabled() const {
        for (const auto& [group, state] : current)
            if (state != EInputGroupState::Enabled) return false;
        return true;
    }
    std::vector<std::string> calls;
    std::map<EInputGroup, EInputGroupState> current;
};

// Load and Unload finish at once and leave the current scene as it was. A test changes scene by
// setting the public property, which notifies whoever subscribed.
class FakeScenes final : public Core::Scenes::ISceneService {
public:
    const rx::IReadOnlyReactiveProperty<Core::Scenes::SceneContext>& currentScene() const override { return scene; }
    task::Task<void> Load(Core::Scenes::SceneName, bool, bool) override { return task::CompletedTask(); }
    task::Task<void> Unload(Core::Scenes::SceneName) override { return task::CompletedTask(); }
    // Starts as Loaded, short of ContainerInitialized, so a grid can be built before the state
    // that makes it queue its unlock arrives.
    rx::ReactiveProperty<Core::Scenes::SceneContext> scene{
        {Core::Scenes::SceneName::MergeScreenScene, Core::Scenes::ESceneState::Loaded}};
};

// Keeps what was queued; the test runs the activators when it wants.
class QueueingOrchestrator final : public Flow::Events::IGameEventsOrchestrator {
public:
    void Enable() override {}
    void Disable() override {}
    // Running an activator does not take it off the list, so this stays true once something has
    // been queued.
    bool isAnyEventInQueue() const override { return !queued.empty(); }
    task::Task<void> ShowAll() override { return task::CompletedTask(); }
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueEvent(Flow::Events::EGameEventType type,
                                                                  Flow::Events::GameEventActivator activator, int, std::optional<std::string>,
                                                                  std::optional<std::string>, bool,
                                                                  Flow::Events::GameEventActivator) override {
        types.push_back(type);
        queued.push_back(std::move(activator));
        // The caller gets no request to await. The activator and its type share an index in the
        // two lists; the other arguments are dropped.
        return nullptr;
    }
    void HandlePreInitEvents() override {}
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueNestedEvent(Flow::Events::EGameEventType, Flow::Events::GameEventActivator,
                                                                        std::shared_ptr<Flow::Events::IAwaitableRequest>&) override {
        // Nested events are neither kept nor run, and the reference argument is left untouched.
        return nullptr;
    }
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueNestedEvent(const std::shared_ptr<Flow::Events::IAwaitableRequest>&,
                                                                        Flow::Events::EGameEventType, Flow::Events::GameEventActivator,
                                                                        std::shared_ptr<Flow::Events::IAwaitableRequest>&) override {
        return nullptr;
    }
    std::vector<Flow::Events::EGameEventType> types;
    std::vector<Flow::Events::GameEventActivator> queued;
};

// Offers an empty set of orders and a prepared order that a test sets by hand, so plates can be
// lit without matching any items.
class PreparedOrder final : public Orders::IOrdersService {
public:
    const Orders::OrdersDictionary& ordersRx() const override { return orders; }
    const rx::IReadOnlyReactiveProperty<int32_t>& preparedMatchedOrderRx() const override { return prepared; }
    Orders::OrdersDictionary orders;
    // -1 means that no order is prepared; 0 already stands for one.
    rx::ReactiveProperty<int32_t> prepared{-1};
};

// The shipped grid templates over a field of the test's layout, with every
// collaborator recorded; `Build` makes the grid and initialises it.
struct GridWorld {
    // The loop comes first because the scheduler, tweens and scenes are built on it; being first,
    // it is also destroyed last, after those that refer to it.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::render::TextureCache textures;
    platform::render::SpriteAtlas sprites;
    platform::scene::ComponentRegistry components;
    platform::scene::TemplateRegistry templates{components};
    platform::scene::Scene& scene = scenes.CreateScene("MergeScreenScene");
    platform::scene::Node* root = scene.CreateNode("MergeScreenScene");
    std::shared_ptr<RecordingBlocker> blocker = std::make_shared<RecordingBlocker>();
    std::shared_ptr<FakeScenes> sceneService = std::make_shared<FakeScenes>();
    std::shared_ptr<QueueingOrchestrator> orchestrator = std::make_shared<QueueingOrchestrator>();
    std::shared_ptr<testsupport::RecordingSounds> sound = std::make_shared<testsupport::RecordingSounds>();
    std::shared_ptr<PreparedOrder> orders = std::make_shared<PreparedOrder>();
    // Null until the constructor's body has read the palette file.
    std::shared_ptr<Core::Utils::ColorPalette> palette;
    fieldtest::Field field;
    // Null until Build. It is not reset when a test destroys the grid's node, so it must not be
    // used after that.
    Screen::HexGridView* grid = nullptr;

    GridWorld(int width, int height, const std::string& layout, int playerLevel = 1);
    ~GridWorld();

    Screen::HexGridView& Build();
    void Step(int frames = 1) { loop.Step(frames, kFrame); }
    // Runs the queued unlock and steps until it ends or `frames` pass.
    task::Task<void> RunUnlock();
    // The cast drops the fraction and the extra frame makes up for it, so at least the asked time
    // passes: 0.83 s is 49.8 frames, cut to 49, plus 1 makes 50.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60) + 1); }

    static std::filesystem::path FieldAssets();
};

} // namespace gridtest
