/*
 * Runs the flask view from its real template, atlas and skeleton against a real flask tool, with
 * fakes for input, hint messages and the event queue. FlaskViewWorld owns all of it: a test calls
 * Build, pushes input through the fakes' subjects or feeds the tool, and then reads the view, its
 * animation controller and what the fakes recorded. Time moves only when a test steps the loop, so
 * results that need animation to advance are read after Frames. Build leaves the lock state to the
 * test, which sets it where the case depends on it.
 */
#include "merge_screen/flask/FlaskToolWorld.h"

#include "core/input/IInteraction.h"
#include "flow/events/IAwaitableRequest.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_screen/flask/FlaskAnimationController.h"
#include "merge_screen/flask/FlaskView.h"
#include "merge_screen/flask/FlaskViewComponents.h"
#include "merge_screen/input/IMergeFieldInteraction.h"
#include "merge_screen/input/IToolInteractions.h"
#include "merge_screen/input/MergeScreenInteractions.h"
#include "merge_screen/tools/flask/FlaskTool.h"
#include "merge_field/model/FieldItem.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "platform/input/PhysicsComponents.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/rx/Subject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/skeleton/SkeletonComponents.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/task/CompletedTasks.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/ViewComponents.h"
#include "support/TempDir.h"

#include "platform/view/SortingLayers.h"

#include <gtest/gtest.h>

using namespace orderstest;
namespace Screen = Orchardy::Scripts::MergeScreen;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
using Orchardy::Scripts::MergeScreen::Tools::FlaskView;
using Orchardy::Scripts::MergeScreen::Tools::EToolLockState;

namespace {

// Captured, moved and released each have a subject of their own, as the tests send through them.
// The other item streams share one subject and the other unit streams another, so sending through
// either would reach the subscribers of several events at once.
class FakeFieldInteraction final : public Screen::IMergeFieldInteraction {
public:
    rx::Observable<ItemPtr> onSelect() const override { return none; }
    rx::Observable<ItemPtr> onFocus() const override { return none; }
    rx::Observable<rx::Unit> onDeselect() const override { return units; }
    rx::Observable<ItemPtr> onActivatedTrigger() const override { return none; }
    rx::Observable<rx::Unit> onDeactivatedTrigger() const override { return units; }
    rx::Observable<ItemPtr> onMergeCandidateUpdate() const override { return none; }
    rx::Observable<ItemPtr> onCaptured() const override { return captured; }
    rx::Observable<platform::Vector2> onMoved() const override { return moved; }
    rx::Observable<Screen::IItemCatcher*> onReleased() const override { return released; }
    rx::Observable<rx::Unit> onUndo() const override { return units; }
    rx::Observable<rx::Unit> onRedo() const override { return units; }
    rx::Observable<ItemPtr> onLockedItemTap() const override { return none; }
    bool isActive() const override { return true; }
    rx::Subject<ItemPtr> none, captured;
    rx::Subject<rx::Unit> units;
    rx::Subject<platform::Vector2> moved;
    rx::Subject<Screen::IItemCatcher*> released;
};

// Serves as both the source of taps and the switch that turns them on and off, and Build passes
// the same object for both roles. Switching it off is only recorded: tap and trigger still emit,
// so a test can send input whatever the switch says.
class FakeFlaskInteraction final : public Screen::IFlaskInteraction, public Orchardy::Scripts::Core::Input::IInteraction {
public:
    rx::Observable<rx::Unit> onTap() const override { return tap; }
    rx::Observable<rx::Unit> onTrigger() const override { return trigger; }
    void SetActive(bool isActive, std::string_view source) override {
        active = isActive;
        // Copied into a string, because a string_view does not keep the caller's text alive.
        sources.emplace_back(source);
    }
    rx::Subject<rx::Unit> tap, trigger;
    bool active = false;
    std::vector<std::string> sources;
};

class RecordingMessages final : public Orders::IHintMessageService {
public:
    // Keeps the text alone and drops the rest of the data, so tests compare wording and order but
    // not placement or style.
    void ShowMessage(const Orders::HintMessageData& data) override { messages.push_back(data.message); }
    std::vector<std::string> messages;
};

class Request final : public Flow::Events::IAwaitableRequest {
public:
    // Already complete, so code that awaits a queued event goes straight on.
    task::Task<void> task() const override { return task::CompletedTask(); }
};

// Records what would be shown without running the activators, so a queued window never opens
// during a test. Types and orders grow together, and the same index in both describes one event.
// Nothing removes entries, so the queue counts as non-empty from the first event on.
class QueueingOrchestrator final : public Flow::Events::IGameEventsOrchestrator {
public:
    void Enable() override {}
    void Disable() override {}
    bool isAnyEventInQueue() const override { return !orders.empty(); }
    task::Task<void> ShowAll() override { return task::CompletedTask(); }
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueEvent(Flow::Events::EGameEventType type, Flow::Events::GameEventActivator, int order,
                                                                  std::optional<std::string>, std::optional<std::string>, bool,
                                                                  Flow::Events::GameEventActivator) override {
        types.push_back(type);
        orders.push_back(order);
        return std::make_shared<Request>();
    }
    void HandlePreInitEvents() override {}
    // Nested events are neither recorded nor given a request: the result is null and the reference
    // argument stays as the caller set it.
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueNestedEvent(Flow::Events::EGameEventType, Flow::Events::GameEventActivator,
                                                                        std::shared_ptr<Flow::Events::IAwaitableRequest>&) override {
        return nullptr;
    }
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueNestedEvent(const std::shared_ptr<Flow::Events::IAwaitableRequest>&,
                                                                        Flow::Events::EGameEventType, Flow::Events::GameEventActivator,
                                                                        std::shared_ptr<Flow::Events::IAwaitableRequest>&) override {
        return nullptr;
    }
    std::vector<Flow::Events::EGameEventType> types;
    std::vector<int> orders;
};

// The shipped flask template on a stepped loop, with the flask of the flask tool's tests.
struct FlaskViewWorld {
    // The loop becomes current before anything else is set up, and the atlas is loaded before the
    // skeletons and components that receive a pointer to it. Component types are registered before
    // the template is loaded and instantiated. The checks are EXPECT because ASSERT returns from
    // the function, which gtest does not support in a constructor; after a failed load the test
    // therefore runs on and may fail again further down.
    FlaskViewWorld() {
        platform::FrameLoop::SetCurrent(&loop);
        ui.MakeCurrent();
        const std::filesystem::path folder = testsupport::SourceDir() / "assets" / "merge_screen" / "flask";
        EXPECT_TRUE(atlas.Load(folder / "FlaskSpriteAtlas.json", textures));
        EXPECT_TRUE(skeletons.LoadFile("merge_screen/flask/flask", folder / "flask.json", &atlas).data);
        platform::ui::RegisterUiComponents(components);
        platform::view::RegisterViewComponents(components, &atlas);
        platform::particles::RegisterParticleComponents(components, &atlas);
        platform::input::RegisterPhysicsComponents(components);
        platform::skeleton::RegisterSkeletonComponents(components, skeletons);
        Screen::RegisterInteractionComponents(components);
        Tools::RegisterFlaskViewComponents(components);
        const auto loaded = templates.LoadFile("merge_screen/flask/FlaskView", folder / "FlaskView.json");
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
    }
    // The view holds a raw pointer to the flask tool, so the node tree goes first and the tool is
    // disposed after it. Both are tested for null because a world may be dropped without Build.
    // The current loop is cleared last in the body, before the loop itself is destroyed with the
    // members.
    ~FlaskViewWorld() {
        if (root) platform::scene::Object::DestroyImmediate(root);
        if (flask) flask->Dispose();
        platform::FrameLoop::SetCurrent(nullptr);
    }
    // Meant to be called once per world: a second call would overwrite root, and the destructor
    // would no longer reach the first tree. The returned view lives as long as the world.
    FlaskView& Build(std::optional<FlaskTool::SaveData> record = std::nullopt) {
        // A fixed seed makes the tool's random draws the same on each run.
        FlaskTool::Dependencies d{pending, facade, data, config, &broker, std::make_shared<platform::Random>(3)};
        flask = std::make_shared<FlaskTool>(std::move(d));
        // A saved record goes in before Initialize, and the view is constructed after it, so the
        // view meets the tool in its restored state.
        if (record) flask->LoadSave(*record, 1);
        flask->Initialize();
        root = templates.Instantiate(*templates.Get("merge_screen/flask/FlaskView"), scene);
        view = root->GetComponent<FlaskView>();
        FlaskView::Dependencies v;
        v.flaskInteraction = &flaskInteraction;
        v.flaskInteractionSwitch = &flaskInteraction;
        v.fieldInteraction = &fieldInteraction;
        v.flaskTool = flask.get();
        v.hintMessageService = &messages;
        v.orchestrator = &orchestrator;
        view->Construct(v);
        // Two frames let the new tree take its first updates before a test looks at it.
        Frames(2);
        return *view;
    }
    // Steps are a sixtieth of a second, so Frames(60) is one second of animation and Frames(30)
    // half a second.
    void Frames(int n) { loop.Step(n, 1.0 / 60.0); }
    std::shared_ptr<MergeField::FieldItem> Item(const std::string& id, MergeField::EItemType type = MergeField::EItemType::Item) {
        // A copy, so overriding the type here leaves the shared config as it was.
        MergeField::ItemDescriptor descriptor = config->GetItemConfig(id).descriptor;
        descriptor.type = type;
        return std::make_shared<MergeField::FieldItem>(descriptor, MergeField::HexCoordinates{});
    }
    void FeedTo(int32_t value) {
        // Feeds greedily from the most valuable leaf down and moves to a lower level once another
        // of the current one would overshoot. The total never passes the target through this call,
        // and a target already reached feeds nothing. The inner loop ends only because feeding
        // raises the progress, so the flask must be in a state that accepts leaves.
        for (int lvl = 8; lvl >= 1; --lvl)
            while (flask->valueProgress() + WorthOf(lvl) <= value) flask->Feed(*Item("Leaf" + std::to_string(lvl)));
    }
    // Needs Build first, as the view pointer is null until then.
    Tools::FlaskAnimationController& animation() { return *view->animationController(); }

    // Members are destroyed in reverse order, so the loop stays first: the tweens, scenes and UI
    // system below are built on it and must go before it. The same holds for components before
    // templates and for scenes before the scene reference.
    platform::FrameLoop loop;
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem ui{loop};
    platform::render::TextureCache textures;
    platform::render::SpriteAtlas atlas;
    platform::skeleton::SkeletonLibrary skeletons;
    platform::scene::ComponentRegistry components;
    platform::scene::TemplateRegistry templates{components};
    platform::scene::Scene& scene = scenes.CreateScene("MergeScreenScene");
    rx::MessageBroker broker;
    std::shared_ptr<MergeField::MergeFieldConfig> config = MakeChains();
    std::shared_ptr<FlaskData> data = std::make_shared<FlaskData>();
    std::shared_ptr<FakeFacade> facade = std::make_shared<FakeFacade>();
    std::shared_ptr<FakePending> pending = std::make_shared<FakePending>();
    std::shared_ptr<FlaskTool> flask;
    FakeFieldInteraction fieldInteraction;
    FakeFlaskInteraction flaskInteraction;
    RecordingMessages messages;
    QueueingOrchestrator orchestrator;
    // Not owned through this pointer: the tree is instantiated into the scene, and the destructor
    // destroys it explicitly.
    platform::scene::Node* root = nullptr;
    FlaskView* view = nullptr;
};

TEST(FlaskViewTest, TheLockDimsTheFlaskAndSwitchesItsInteractionUntilItOpens) {
    FlaskViewWorld world;
    FlaskView& view = world.Build();
    view.SetState(EToolLockState::Locked);
    EXPECT_TRUE(view.isLocked());
    EXPECT_FALSE(world.flaskInteraction.active);
    // The fake starts inactive, so the flag alone would pass even if the view never called the
    // switch. The recorded source proves that it did.
    EXPECT_EQ(world.flaskInteraction.sources.back(), "FlaskView.SetState");
    // Sends a leaf that does start the eyes once the flask is open, so only the lock can explain
    // why nothing happens.
    world.fieldInteraction.captured.OnNext(world.Item("Leaf3"));
    EXPECT_FALSE(world.animation().isEyeControlActive()) << "a locked flask does not watch the field";

    for (EToolLockState open : {EToolLockState::ReadyToUnlock, EToolLockState::Unlocked}) {
        view.SetState(open);
        EXPECT_FALSE(view.isLocked());
        EXPECT_TRUE(world.flaskInteraction.active) << "ready to unlock already counts as open";
    }
}

TEST(FlaskViewTest, OnlyItemsTheFlaskCanStillTakeStartItsEyes) {
    struct Case {
        const char* what;
        MergeField::EItemType type;
        int32_t fedValue;
        bool bubbled;
        bool eyes;
    };
    // Type and fill level decide, not the bubble. The fed value of 600 equals the last tier's
    // filling cost, which makes the flask full.
    const std::vector<Case> cases = {
        {"an item", MergeField::EItemType::Item, 0, false, true},
        {"a bubbled item: the drop's feed check refuses it, the eyes still follow", MergeField::EItemType::Item, 0, true, true},
        {"a generator", MergeField::EItemType::Generator, 0, false, false},
        {"a booster", MergeField::EItemType::Booster, 0, false, false},
        {"an item while the flask is full", MergeField::EItemType::Item, 600, false, false},
    };
    // A new world for each case keeps fed value and running eyes from carrying over into the next
    // one.
    for (const Case& c : cases) {
        FlaskViewWorld world;
        FlaskView& view = world.Build();
        // Feeding comes before the capture, because the flask's room is judged when the item is
        // picked up. A value of 0 leaves the flask empty.
        world.FeedTo(c.fedValue);
        view.SetState(EToolLockState::Unlocked);
        auto item = world.Item("Leaf3", c.type);
        if (c.bubbled) item->CreateBubble(60);
        world.fieldInteraction.captured.OnNext(item);
        EXPECT_EQ(world.animation().isEyeControlActive(), c.eyes) << c.what;
        // Checked apart from the flag, so a controller that sets its state without playing the
        // animation fails here.
        EXPECT_EQ(world.animation().currentAnimation(1) == "eye_control", c.eyes) << c.what;
    }
}

TEST(FlaskViewTest, TheMouthOpensWithinItsRadiusAndTheEyesFollowThePointer) {
    FlaskViewWorld world;
    FlaskView& view = world.Build();
    view.SetState(EToolLockState::Unlocked);
    world.fieldInteraction.captured.OnNext(world.Item("Leaf3"));
    // Offsets are taken from the mouth the view reports, so the test holds wherever the template
    // places the flask.
    const platform::Vector3 mouth = view.mouthCentre();
    struct Case {
        float dx;
        const char* prefix;
    };
    // The distances 1.9 and 2.1 bracket a radius of about 2. The cases alternate between inside
    // and outside, so the mouth has to close again as well as open, and -3 shows that distance
    // counts and not the signed offset.
    for (const Case& c : std::vector<Case>{{1.9f, "open_mouth_"}, {2.1f, "idle_"}, {0.0f, "open_mouth_"}, {-3.0f, "idle_"}}) {
        world.fieldInteraction.moved.OnNext({mouth.x + c.dx, mouth.y});
        EXPECT_EQ(world.animation().prefix(), c.prefix) << c.dx << " from the mouth";
        // The eyes take the pointer's position even outside the radius, where the mouth stays
        // shut.
        EXPECT_FLOAT_EQ(world.animation().eyeTarget().x, mouth.x + c.dx);
    }
    world.fieldInteraction.moved.OnNext({mouth.x, mouth.y});
    // The prefix changes as soon as the pointer moves, while the playing animation is read after a
    // frame. Its name is the prefix followed by the stage, here 0.
    world.Frames(1);
    EXPECT_EQ(world.animation().currentAnimation(), "open_mouth_0");
    // Null means that no catcher took the item, and the mouth must close all the same.
    world.fieldInteraction.released.OnNext(nullptr);
    EXPECT_EQ(world.animation().prefix(), "idle_") << "a drop anywhere closes the mouth";
    EXPECT_FALSE(world.animation().isEyeControlActive());
    // The same point opened the mouth a moment ago, so an idle prefix now shows that the drop
    // ended the watching.
    world.fieldInteraction.moved.OnNext({mouth.x, mouth.y});
    EXPECT_EQ(world.animation().prefix(), "idle_") << "after the drop the pointer is no longer watched";
}

TEST(FlaskViewTest, ProgressShowsAsPercentOfOneStageAndTapsHintWhatToDo) {
    FlaskViewWorld world;
    FlaskView& view = world.Build();
    EXPECT_TRUE(world.messages.messages.empty()) << "an empty flask says nothing about its progress";
    world.flaskInteraction.tap.OnNext({});
    EXPECT_EQ(world.messages.messages.back(), "Feed Me!");

    // 200 lies between the first two filling costs: stage 1 is complete and (200 - 100) / (300 -
    // 100) = 0.5 of the next is done. The message adds the two, 1 + 0.5, and prints 150.00%.
    world.FeedTo(200);
    ASSERT_FLOAT_EQ(world.flask->progress(), 0.5f);
    EXPECT_EQ(world.messages.messages.back(), "150.00%");
    world.flaskInteraction.tap.OnNext({});
    EXPECT_EQ(world.messages.messages.back(), "Triple-Tap To Break");
    // Read with the first punch begun but no frame stepped, so it is the flask's resting size. The
    // tap that follows interrupts that punch, and a punch that took a half-scaled flask as its
    // base would end at another size.
    const float size = view.node().localScale().x;
    world.flaskInteraction.tap.OnNext({});
    world.Frames(60);
    EXPECT_FLOAT_EQ(view.node().localScale().x, size) << "a punch ends at the flask's own size, whatever tap cut the last one short";
    EXPECT_FLOAT_EQ(size, 0.85f);
    EXPECT_FLOAT_EQ(world.animation().fill(), 0.5f);
    // The fallback of -1 cannot be mistaken for a fill, so a material without the parameter fails
    // the check.
    EXPECT_FLOAT_EQ(world.animation().progressBar()->GetMaterialParam(platform::render::MaterialProperty::Id("_Fill"), -1), 0.5f);
}

TEST(FlaskViewTest, ATripleTapOpensTheLootWindowOnlyFromStageOne) {
    FlaskViewWorld world;
    world.Build();
    // The fake emits a trigger whatever the stage, so the refusal at stage 0 has to come from the
    // code under test.
    world.flaskInteraction.trigger.OnNext({});
    EXPECT_TRUE(world.orchestrator.orders.empty()) << "an empty flask has nothing to break";
    // 100 is exactly the first filling cost, the smallest value that reaches stage 1.
    world.FeedTo(100);
    world.flaskInteraction.trigger.OnNext({});
    // Comparing the whole vector also proves that one trigger queues one window and not several.
    ASSERT_EQ(world.orchestrator.orders, std::vector<int>{0}) << "the window goes to the head of the queue";
    EXPECT_EQ(world.orchestrator.types.front(), Flow::Events::EGameEventType::Window);
}

TEST(FlaskViewTest, AFlaskLeftBrokenQueuesItsWindowAtOnceEvenAtStageZero) {
    FlaskViewWorld world;
    // The record puts a broken state beside a stage of 0, so a check on the stage alone would
    // leave the player's loot without its window.
    FlaskTool::SaveData broken;
    broken.state = static_cast<int32_t>(FlaskTool::ESate::Broken);
    broken.breaksCount = 1;
    // The helper data must be created before its fields are written through the arrow below.
    broken.lootHelperData.emplace();
    broken.lootHelperData->progressAtBreak = 0.2f;
    broken.lootHelperData->availableBonusRewardsCount = 1;
    world.Build(broken);
    ASSERT_EQ(world.flask->stage(), 0);
    // No trigger was sent: the event was queued while Build set up the view.
    EXPECT_EQ(world.orchestrator.orders, std::vector<int>{0});

    // The counterpart without a record shows that the window comes from the broken state and not
    // from building the view.
    FlaskViewWorld normal;
    normal.Build();
    EXPECT_TRUE(normal.orchestrator.orders.empty());
}

TEST(FlaskViewTest, BoundsHoldTheFlaskAndItsBarAndSortingAndLayersComeBackAsTheyWere) {
    // A layer's value is its place in this list, which is why the checks below expect 3 for
    // Tutorial and 0 for Default.
    platform::view::SortingLayers::Define({"Default", "Items", "ActiveItems", "Tutorial"});
    FlaskViewWorld world;
    FlaskView& view = world.Build();
    const platform::Bounds bounds = view.GetBounds();
    const platform::Rect graphics = view.graphicsBounds();
    // The bounds must enclose the graphics at the left and the top, and reach down further to take
    // in the bar.
    EXPECT_LE(bounds.min().x, graphics.x);
    EXPECT_GE(bounds.max().y, graphics.max().y);
    EXPECT_FLOAT_EQ(bounds.center.z, view.node().position().z);
    auto* bar = world.root->Find("Bar/Fill")->GetComponent<platform::view::SpriteRenderer>();
    EXPECT_LE(bounds.min().y, bar->WorldBounds().y) << "the bar hangs below the flask's graphics";
    // Order and node layer are noted before any lifting, so the restored values are compared with
    // the template's own and not with fixed numbers.
    const int32_t before = bar->sortingOrder();
    const int barLayer = bar->node().layer();

    // The call applies the new sorting and returns the old one, so the result must be kept for the
    // undo. An order of 101 gives the flask 101 and the bar 102, which keeps their relative order.
    const Tools::ILayerChangeable::SortingData saved = view.SetSortingLayer("Tutorial", 101);
    const Tools::ILayerChangeable::LayerData layers = view.SetLayer(20);
    EXPECT_EQ(bar->sortingLayer(), 3);
    EXPECT_EQ(bar->sortingOrder(), 102) << "the bar one above the flask";
    EXPECT_EQ(bar->node().layer(), 20);
    // A second lifting before the undo must not spoil the first record.
    view.SetSortingLayer("ActiveItems", 7);
    view.SetLayer(21);
    view.SetSortingLayer(saved);
    view.SetLayer(layers);
    EXPECT_EQ(bar->sortingLayer(), 0);
    EXPECT_EQ(bar->sortingOrder(), before);
    EXPECT_EQ(bar->node().layer(), barLayer);
}

TEST(FlaskViewTest, FeedingPlaysTheEatingAndTheStageWaitsForIt) {
    FlaskViewWorld world;
    world.Build();
    // One leaf that leaves the flask at stage 0, so the eating animation carries the suffix 0.
    world.flask->Feed(*world.Item("Leaf5"));
    EXPECT_EQ(world.animation().currentAnimation(), "add_0");
    // Tops the flask up from what the leaf already gave, counting towards a total of 100 and not
    // adding 100 more.
    world.FeedTo(100);
    // The tool reaches its new stage at once, before any frame has run; the view's number and idle
    // animation are read after half a second, when the eating has ended.
    ASSERT_EQ(world.flask->stage(), 1);
    world.Frames(30);
    EXPECT_EQ(world.animation().stageText(), "1");
    EXPECT_EQ(world.animation().currentAnimation(), "idle_1") << "after the eating the flask idles at its new stage";
}

} // namespace
