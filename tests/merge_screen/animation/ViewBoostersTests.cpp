/*
 * Runs the booster flows of MergeFieldViewBoosters on the real field service and FieldBoosters,
 * with the field view, input blocker, event queue, story, windows and tools replaced by fakes that
 * record what they are told. A test puts items on the field, calls Make to wire the flows and give
 * the items views, then acts through the flows, the boosters or the inventory. Slots and locks are
 * checked right after the action, and pictures, layers and releases after Seconds has stepped the
 * frame loop. The fakes are tied together on purpose: the story enqueues into the recorded queue,
 * and the mortar asks the blocker whether input is off at the moment it appears.
 */
#include "merge_field/production/RulesFixture.h"

#include "AnimationWorld.h"
#include "FakePot.h"

#include "merge_screen/animation/IMergeFieldViewHost.h"
#include "merge_screen/animation/MergeFieldViewBoosters.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/IToolViews.h"
#include "merge_screen/views/RenderingConfig.h"

#include "core/input/IInteractionBlockerService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/boosters/FieldBoosters.h"
#include "merge_field/boosters/IBrewingPot.h"
#include "merge_field/model/BoosterFieldItem.h"
#include "merge_field/model/BrewSkipperBoosterFieldItem.h"
#include "orders/windows/GeneratorUpgradeWindowData.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/CompletionSource.h"
#include "story/service/IStoryService.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"
#include "platform/view/SpriteRenderer.h"

#include <map>
#include <stdexcept>

namespace {

using namespace rulestest;
using animtest::AnimationWorld;
using Orchardy::Scripts::Core::Input::EInputGroup;
using Orchardy::Scripts::Core::Input::EInputGroupState;
using Orchardy::Scripts::Flow::Events::EGameEventType;
using Orchardy::Scripts::MergeScreen::Tools::EToolLockState;
namespace MS = Orchardy::Scripts::MergeScreen;

// The field view's slots as the booster flows see them.
class FakeHost final : public MS::IMergeFieldViewHost {
public:
    explicit FakeHost(AnimationWorld& world) : _world(world) {}
    // An empty slot answers null instead of throwing, and the tests use that to see that a slot
    // was vacated.
    MS::ItemView* Item(int index) const override {
        auto found = slots.find(index);
        return found == slots.end() ? nullptr : found->second;
    }
    // The new view stands at its item's coordinates but is in no slot yet; the caller has to pass
    // it to SetItemViewAt, otherwise Item will not find it.
    MS::ItemView* CreateItemView(const std::shared_ptr<FieldItem>& item) override {
        platform::scene::Node* node = _world.templates.Instantiate("merge_screen/views/ItemView", *_world.field);
        auto* view = node->GetComponent<MS::ItemView>();
        view->Init(item, nullptr);
        view->node().setPosition(HexCoordinates::ToPosition(item->coordinates));
        ++created;
        return view;
    }
    // Throws on an occupied slot, so a flow that replaces a view must take the old one out first.
    // Forgetting that fails the test instead of silently losing a view.
    void SetItemViewAt(int index, MS::ItemView* view) override {
        if (Item(index)) throw std::logic_error("Item view already exists at " + std::to_string(index));
        slots[index] = view;
    }
    // Empties the slot without releasing the view, which lets a flow go on animating it after the
    // field has moved on. On an empty slot it returns null and changes nothing.
    MS::ItemView* TakeItemViewAt(int index) override {
        MS::ItemView* view = Item(index);
        slots.erase(index);
        return view;
    }
    void RemoveItemViewAt(int index) override { RemoveItemView(TakeItemViewAt(index)); }
    // Released views go to a pool, where the next item may at once take one up and raise it.
    void RemoveItemView(MS::ItemView* view) override {
        if (!view) return;
        // The id is noted at the moment of release, so the list shows which views went and in
        // which order. A view without data is noted as "?".
        released.push_back(view->data() ? view->data()->descriptor().id : "?");
        // Layer 3 is the raised layer of this fixture. A flow that resets the layers of views it
        // has already released would pull this one back to 1, which the split test looks for.
        view->SetSortingLayer(3);
        pooled.push_back(view);
    }
    task::CancellationToken viewCancellation() const override { return cts.Token(); }

    // Views for every item the field holds, on the item layer.
    void Mirror(const MergeFieldState& state) {
        for (const auto& cell : state.cells())
            if (cell && cell->itemReactive()) {
                // Cells that are missing or hold no item get no slot, so the number of slots
                // equals the number of items on the field.
                MS::ItemView* view = CreateItemView(cell->itemReactive());
                view->SetSortingLayer(1);
                // Writes the map directly, so the occupied-slot check of SetItemViewAt does not
                // apply here.
                slots[cell->index()] = view;
            }
    }

    std::map<int, MS::ItemView*> slots;
    std::vector<std::string> released;
    std::vector<MS::ItemView*> pooled;
    int created = 0;
    // Cancelling this source is how a test plays the field view going away while a flow is still
    // running.
    task::CancellationTokenSource cts;

private:
    AnimationWorld& _world;
};

// Keeps the last state of each input group and a log of the calls. Nothing is counted: one enable
// undoes any number of earlier disables, so overlapping locks show up as they are.
class RecordingBlocker final : public Orchardy::Scripts::Core::Input::IInteractionBlockerService {
public:
    // Disabling the Ui group from source "Test" is logged as "ui off Test"; enabling the other
    // group as "world on Test". The source is part of the text, so both calls of a pair must carry
    // the same one to match.
    void SetInputGroupState(EInputGroup group, EInputGroupState state, std::string source) override {
        calls.push_back(std::string(group == EInputGroup::Ui ? "ui " : "world ") +
                        (state == EInputGroupState::Disabled ? "off " : "on ") + source);
        (group == EInputGroup::Ui ? ui : world) = state;
    }
    EInputGroupState nonUiCachedState() const override { return world; }
    // One disabled group is enough to count as locked, so a false here proves that both groups are
    // enabled again.
    bool locked() const { return ui == EInputGroupState::Disabled || world == EInputGroupState::Disabled; }
    std::vector<std::string> calls;
    EInputGroupState ui = EInputGroupState::Enabled;
    EInputGroupState world = EInputGroupState::Enabled;
};

struct QueuedEvent {
    EGameEventType type;
    Flow::Events::GameEventActivator activator;
    int order;
};

// Stands for one queued event; its task stays pending until Finish completes it after the event's
// activator has ended.
class AwaitableRequest final : public Flow::Events::IAwaitableRequest {
public:
    task::Task<void> task() const override { return done.task(); }
    mutable task::CompletionSource<void> done;
};

// Keeps the queue for the test to run, in the order the orchestrator would.
class RecordingQueue final : public Flow::Events::IGameEventsOrchestrator {
public:
    void Enable() override {}
    void Disable() override {}
    bool isAnyEventInQueue() const override { return !events.empty(); }
    task::Task<void> ShowAll() override { return task::CompletedTask(); }
    // Order 0 goes to the head and every other order to the tail. With A and B waiting, C at order
    // 0 gives C, A, B, and D at order -1 then gives C, A, B, D.
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueEvent(EGameEventType type,
                                                                  Flow::Events::GameEventActivator activator,
                                                                  int orderOverride, std::optional<std::string>,
                                                                  std::optional<std::string>, bool,
                                                                  Flow::Events::GameEventActivator) override {
        auto request = std::make_shared<AwaitableRequest>();
        QueuedEvent event{type, std::move(activator), orderOverride};
        if (orderOverride == 0) {
            // Both vectors get the same change at the same position, because RunNext pairs an
            // event with its request by place alone.
            events.insert(events.begin(), event);
            requests.insert(requests.begin(), request);
        } else {
            events.push_back(event);
            requests.push_back(request);
        }
        return request;
    }
    void HandlePreInitEvents() override {}
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueNestedEvent(EGameEventType, Flow::Events::GameEventActivator,
                                                                        std::shared_ptr<Flow::Events::IAwaitableRequest>&) override {
        return nullptr;
    }
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueNestedEvent(const std::shared_ptr<Flow::Events::IAwaitableRequest>&,
                                                                        EGameEventType, Flow::Events::GameEventActivator,
                                                                        std::shared_ptr<Flow::Events::IAwaitableRequest>&) override {
        return nullptr;
    }
    // Runs the head event; its request ends with it.
    task::Task<void> RunNext() {
        // The event is copied and removed before its activator runs, since the activator may
        // itself enqueue at the head. Erasing afterwards would then remove the newcomer. The queue
        // must not be empty here.
        QueuedEvent event = events.front();
        auto request = requests.front();
        events.erase(events.begin());
        requests.erase(requests.begin());
        task::Task<void> running = event.activator();
        return Finish(running, request);
    }
    // Takes both arguments by value: they live in the coroutine frame and so outlast RunNext,
    // which returns while the event may still be waiting for frames.
    static task::Task<void> Finish(task::Task<void> running, std::shared_ptr<AwaitableRequest> request) {
        // A failed or cancelled event is swallowed and its request still completes, so whoever
        // awaits the request is not left hanging.
        try {
            co_await running;
        } catch (...) {
        }
        request->done.TrySetResult();
    }
    std::vector<QueuedEvent> events;
    std::vector<std::shared_ptr<AwaitableRequest>> requests;
};

class RecordingStory final : public Story::IStoryService {
public:
    // No flow under test is expected to read the story state, so a read fails loudly here.
    const Story::IStorySate& state() const override { throw std::logic_error("unused"); }
    bool isAnyPromisedChapter() const override { return false; }
    bool isChapterRunning() const override { return false; }
    const rx::IReadOnlyReactiveProperty<bool>& isRunning() const override { return running; }
    rx::ReactiveProperty<bool> running{true};
    void Run(std::function<void()>) override {}
    void ForgetChapter(const std::string&) override {}
    // Logs the chapter as "trigger@order", for example "tutorial_mortar@0", and returns a finished
    // task, so a flow that awaits it goes straight on.
    task::Task<void> EnqueueChapter(const std::string& triggerEvent, int orderOverride) override {
        chapters.push_back(triggerEvent + "@" + std::to_string(orderOverride));
        // With a queue attached, the chapter also becomes a Story event at the same order, which
        // lets a test see where it lands among the other events.
        if (queue)
            queue->EnqueueEvent(EGameEventType::Story, [] { return task::CompletedTask(); }, orderOverride, {}, {}, false, {});
        return task::CompletedTask();
    }
    task::Task<void> EnqueueNestedChapter(const std::string&, std::shared_ptr<Flow::Events::IAwaitableRequest>) override {
        return task::CompletedTask();
    }
    task::Task<void> RunIndependentStep(std::shared_ptr<const Story::StepControllers::Data::StepData>, bool) override {
        return task::CompletedTask();
    }
    task::Task<void> RunChapterInline(const std::string&, bool) override { return task::CompletedTask(); }
    void CommitCurrentChapter() override {}
    std::vector<std::string> chapters;
    // Not owned; while it is null, chapters are only logged.
    RecordingQueue* queue = nullptr;
};

class RecordingWindows final : public Orchardy::Scripts::Core::IWindowService {
public:
    rx::Observable<std::type_index> onWindowOpenRx() const override { return opened.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return closed.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Orchardy::Scripts::Core::EWindowState>& openWindowsRx() const override {
        return open;
    }
    // Only generator upgrade windows are logged, as id and open source; other window data passes
    // without a trace. The task is finished at once and nothing is published on opened.
    task::Task<void> OpenFor(std::type_index, std::shared_ptr<Orchardy::Scripts::Core::WindowData> data,
                             std::string openSource) override {
        if (auto* upgrade = dynamic_cast<Orders::GeneratorUpgradeWindowData*>(data.get()))
            upgrades.push_back(upgrade->descriptor.id + " " + openSource);
        return task::CompletedTask();
    }
    // Publishes the close whether or not such a window was ever opened, so a test can end a flow
    // that is listening for it.
    bool CloseFor(std::type_index type, std::string) override {
        closed.OnNext(type);
        return true;
    }
    // Does not wait at all. A flow that must last until its window closes can therefore only show
    // it by listening to onWindowCloseRx.
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    std::vector<std::string> upgrades;
    rx::Subject<std::type_index> opened;
    rx::Subject<std::type_index> closed;
    rx::ReactiveDictionary<std::type_index, Orchardy::Scripts::Core::EWindowState> open;
};

// The lock states are reactive properties, so setting one from a test reaches the flows through
// their subscription, just as a change in play would.
class FakeInventory final : public MS::Tools::IPlayerInventoryService {
public:
    const rx::IReadOnlyReactiveProperty<EToolLockState>& mortarLockStateRx() const override { return mortar; }
    const rx::IReadOnlyReactiveProperty<EToolLockState>& flaskLockStateRx() const override { return flask; }
    void SetMortarLockState(EToolLockState state) override { mortar.SetValue(state); }
    void SetFlaskLockState(EToolLockState state) override { flask.SetValue(state); }
    rx::ReactiveProperty<EToolLockState> mortar{EToolLockState::Locked};
    rx::ReactiveProperty<EToolLockState> flask{EToolLockState::Unlocked};
};

class FakeMortar final : public MS::Tools::IMortarView {
public:
    explicit FakeMortar(platform::scene::Node& node) : _node(node) {}
    platform::scene::Node& transform() override { return _node; }
    // Logged as the number of the enum value, so "state 0" is what the initial Locked state leaves
    // in the log.
    void SetState(EToolLockState state) override { calls.push_back("state " + std::to_string(static_cast<int>(state))); }
    void Idle() override { calls.push_back("idle"); }
    task::Task<void> Appear() override {
        // Notes whether input was off at the very moment of the call, which a check made after the
        // flow has moved on could not tell. With no locked function set it reads "open".
        calls.push_back(std::string("appear ") + (locked && locked() ? "locked" : "open"));
        return appeared.task();
    }
    void MillItem() override {}
    std::vector<std::string> calls;
    std::function<bool()> locked;
    // The appearance lasts until a test completes this source; no frames are involved.
    task::CompletionSource<void> appeared;

private:
    platform::scene::Node& _node;
};

class FakeTable final : public MS::Tools::IPotTableRenderer {
public:
    explicit FakeTable(platform::scene::Node& node) : _node(node), pot(node) {}
    // Only position 3 has a pot, matching the activePotIndex given in Make and the posIndex of
    // FakeBrewingPot. Change one and the others have to follow.
    MS::Tools::IPotView* Item(int posIndex) override { return posIndex == 3 ? &pot : nullptr; }
    // Hands back a single made-up entry, layer "Items" at order 7, as the original sorting. Seeing
    // "restore Items 7" later proves that the flow kept this value and returned it.
    SortingData SetSortingLayer(const std::string& layer, int order) override {
        calls.push_back(layer + " +" + std::to_string(order));
        return SortingData{{nullptr, {"Items", 7}}};
    }
    // Reads the first entry without a check, so the data handed back must not be empty.
    void SetSortingLayer(const SortingData& original) override {
        calls.push_back("restore " + original.begin()->second.first + " " + std::to_string(original.begin()->second.second));
    }
    platform::scene::Node& transform() override { return _node; }
    std::vector<std::string> calls;

private:
    platform::scene::Node& _node;

public:
    animtest::FakePot pot;
};

// A pot in the middle of brewing: busy and not completed. SkipTime does nothing, so the skipper
// test is about the views and not about brewing time.
class FakeBrewingPot final : public IBrewingPot {
public:
    int32_t posIndex() const override { return 3; }
    bool isBusy() const override { return true; }
    bool isCompleted() const override { return false; }
    void SkipTime(int32_t) override {}
};

// The real field service and boosters under the flows, with the field view's slots faked.
class ViewBoostersTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        // Shares the frame loop of the rules world, so one step advances the rules and the
        // animations together.
        anim = std::make_unique<AnimationWorld>(1.0f, &world.loop);
        host = std::make_unique<FakeHost>(*anim);
        // Layer 1 is where items rest and 3 where they are raised. Mirror and RemoveItemView in
        // FakeHost use the same numbers as literals, so they must change together.
        rendering.itemLayerId = 1;
        rendering.activeItemLayerId = 3;
        rendering.activeItemLayer = "ActiveItems";
        boosters = std::make_unique<FieldBoosters>(*service, nullptr);
        story.queue = &queue;
        mortarNode = anim->root->CreateChild("Mortar");
        mortar = std::make_unique<FakeMortar>(*mortarNode);
        mortar->locked = [this] { return blocker.locked(); };
        tableNode = anim->root->CreateChild("PotTable");
        // The depth of 0.5 is the starting point against which the brew skipper test measures the
        // raised and the restored table.
        tableNode->setPosition({0, -4, 0.5f});
        table = std::make_unique<FakeTable>(*tableNode);
    }
    void TearDown() override {
        // The flows go first because they hold raw pointers to the host, the animator and the
        // rest. The host refers to the animation world, and that world uses the loop of the rules
        // world, so the order cannot be turned round.
        flows.reset();
        host.reset();
        anim.reset();
        RulesTest::TearDown();
    }
    void Make() {
        MS::MergeFieldViewBoosters::Dependencies d;
        d.host = host.get();
        d.fieldService = service.get();
        d.fieldState = world.state.get();
        d.boosters = boosters.get();
        d.animator = &anim->Animator();
        d.renderingConfig = &rendering;
        d.staticData = world.data.get();
        // The blocker is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing; the default one would delete a member.
        d.interactionBlocker = std::shared_ptr<RecordingBlocker>(&blocker, [](RecordingBlocker*) {});
        d.orchestrator = &queue;
        d.storyService = &story;
        d.windowService = &windows;
        d.playerInventory = &inventory;
        d.potTableRenderer = table.get();
        d.activePotIndex = [] { return 3; };
        d.mortarView = mortar.get();
        flows = std::make_unique<MS::MergeFieldViewBoosters>(std::move(d));
        // Views are mirrored once, before Start, so an item needs to be on the field by now to get
        // its view from here.
        host->Mirror(*world.state);
        flows->Start();
    }
    // Null when the id does not name a booster, since the cast then fails.
    std::shared_ptr<BoosterFieldItem> Booster(int c, int r, const std::string& id) {
        return std::dynamic_pointer_cast<BoosterFieldItem>(Put(c, r, id));
    }
    // Returns -1 for a cell whose slot is empty, which differs from both layers in use. The cell
    // itself must exist.
    int Layer(int c, int r) const {
        MS::ItemView* view = host->Item(world.state->At(c, r)->index());
        return view ? view->rnd()->sortingLayer() : -1;
    }
    // Steps whole frames of a sixtieth of a second. The added half rounds to the nearest frame, so
    // 1.7 seconds gives 102 steps even if the float product falls just short of 102.
    void Seconds(float s) { world.loop.Step(static_cast<int>(s * 60 + 0.5f), 1.0 / 60.0); }

    std::unique_ptr<AnimationWorld> anim;
    std::unique_ptr<FakeHost> host;
    MS::RenderingConfig rendering;
    std::unique_ptr<FieldBoosters> boosters;
    RecordingBlocker blocker;
    RecordingQueue queue;
    RecordingStory story;
    RecordingWindows windows;
    FakeInventory inventory;
    platform::scene::Node* mortarNode = nullptr;
    std::unique_ptr<FakeMortar> mortar;
    platform::scene::Node* tableNode = nullptr;
    std::unique_ptr<FakeTable> table;
    std::unique_ptr<MS::MergeFieldViewBoosters> flows;
};

TEST_F(ViewBoostersTest, TheLockedScopeGivesInputBackHoweverItsStepEnds) {
    Make();
    enum class End { Completes, Throws, Cancelled };
    for (End end : {End::Completes, End::Throws, End::Cancelled}) {
        SCOPED_TRACE(static_cast<int>(end));
        blocker.calls.clear();
        task::CompletionSource<void> step;
        auto body = [&step] { return step.task(); };
        // The scope runs up to its first wait within this call, so input is already off on the
        // next line without a frame being stepped.
        task::Task<void> scope = flows->InteractionControlledScope("Test", body, true);
        EXPECT_EQ(blocker.calls, (std::vector<std::string>{"ui off Test", "world off Test"}));
        EXPECT_TRUE(flows->isInNoDisturbMode());
        if (end == End::Completes) step.TrySetResult();
        if (end == End::Throws) step.TrySetException(std::make_exception_ptr(std::runtime_error("broken")));
        if (end == End::Cancelled) step.TrySetCanceled();
        // Input comes back inside the call that ends the step, in the same order as it was taken:
        // ui first, then world.
        EXPECT_EQ(blocker.calls, (std::vector<std::string>{"ui off Test", "world off Test", "ui on Test", "world on Test"}));
        EXPECT_FALSE(flows->isInNoDisturbMode());
        // Only the exception comes out as a fault; a cancelled step does not fault the scope.
        EXPECT_EQ(scope.IsFaulted(), end == End::Throws);
    }
}

TEST_F(ViewBoostersTest, OfTwoOverlappingLockedScopesTheFirstToEndEnablesInput) {
    Make();
    task::CompletionSource<void> first, second;
    auto firstBody = [&first] { return first.task(); };
    auto secondBody = [&second] { return second.task(); };
    task::Task<void> a = flows->InteractionControlledScope("A", firstBody, true);
    task::Task<void> b = flows->InteractionControlledScope("B", secondBody, true);
    // Locks are not nested: the end of A enables both groups and leaves no-disturb mode although B
    // is still running. A flow that needs input off to its end must not overlap with another
    // scope.
    first.TrySetResult();
    EXPECT_FALSE(blocker.locked());
    EXPECT_FALSE(flows->isInNoDisturbMode());
    second.TrySetResult();
    EXPECT_FALSE(blocker.locked());
}

TEST_F(ViewBoostersTest, TappingASplitterRaisesAndPingsOnlyItsTargetsAndLeavingRestoresEveryLayer) {
    auto splitter = Booster(0, 0, "Splitter");
    Put(1, 0, "Leaf3");
    Put(3, 1, "Leaf1");  // a splitter needs level two
    Make();
    flows->OnBoosterTap(splitter);
    EXPECT_EQ(world.state->triggeredItemRx().Value(), splitter);
    EXPECT_TRUE(flows->isInNoDisturbMode());
    EXPECT_EQ(Layer(0, 0), 3);
    EXPECT_EQ(Layer(1, 0), 3);
    EXPECT_EQ(Layer(3, 1), 1);
    // The booster itself counts as a target and comes first, followed by the Leaf3 it can split.
    // The Leaf1 is in neither the list nor the raised layer.
    ASSERT_EQ(flows->boosterHelperData().targetCells.size(), 2u);
    EXPECT_EQ(flows->boosterHelperData().targetCells[0].get(), host->Item(world.state->At(0, 0)->index()));
    // Six frames, enough for the ping to have scaled the target visibly above its normal size.
    Seconds(0.1f);
    EXPECT_GT(host->Item(world.state->At(1, 0)->index())->node().localScale().x, 1.01f) << "pinged";
    flows->CleanAndHideBoosterView();
    EXPECT_EQ(world.state->triggeredItemRx().Value(), nullptr);
    EXPECT_EQ(Layer(0, 0), 1);
    EXPECT_EQ(Layer(1, 0), 1);
    EXPECT_TRUE(flows->boosterHelperData().targetCells.empty());
    EXPECT_FALSE(flows->isInNoDisturbMode());
}

TEST_F(ViewBoostersTest, ABoosterThatCannotWorkIsIgnored) {
    Make();
    ItemDescriptor d;
    d.id = "Skipper";
    d.type = EItemType::Booster;
    // Built by hand with an empty config and never put on the field. The assertion after it makes
    // sure that it really cannot work, or the test would prove nothing.
    auto idle = std::make_shared<BrewSkipperBoosterFieldItem>(d, HexCoordinates{}, BoosterConfig{});
    ASSERT_FALSE(idle->isWorking());
    flows->OnBoosterTap(idle);
    EXPECT_EQ(world.state->triggeredItemRx().Value(), nullptr);
    EXPECT_FALSE(flows->isInNoDisturbMode());
}

// The slots follow the field when the split arrives; the pictures follow the sequence.
TEST_F(ViewBoostersTest, ASplitChangesTheSlotsAtOnceAndPlaysWithInputLocked) {
    auto splitter = Booster(0, 0, "Splitter");
    auto target = Put(2, 1, "Leaf3");
    Make();
    flows->OnBoosterTap(splitter);
    // Fetched before the split, because the split empties the slot and the view can then no longer
    // be found through the host.
    MS::ItemView* splitterView = host->Item(world.state->At(0, 0)->index());
    boosters->Split(target, splitter);
    EXPECT_TRUE(blocker.locked());
    EXPECT_EQ(host->Item(world.state->At(0, 0)->index()), nullptr);
    int results = 0;
    for (const auto& [index, view] : host->slots)
        if (view->data()->descriptor().id == "Leaf2") {
            ++results;
            // Compares pointers: the slot must show the very item that the field state holds, not
            // merely one with the same id.
            EXPECT_EQ((*world.state)[index]->itemReactive(), view->data());
        }
    // One Leaf3 becomes two Leaf2, and both already have their views in their slots before a
    // single frame has passed.
    EXPECT_EQ(results, 2);
    // The old views are out of their slots but still needed by the sequence, so nothing may go
    // back to the pool yet.
    EXPECT_TRUE(host->released.empty());
    Seconds(1.2f);
    // By now the splitter's view must be hidden or no longer enlarged; either one satisfies the
    // check.
    EXPECT_FALSE(splitterView->node().activeSelf() && splitterView->node().localScale().x > 1.5f);
    Seconds(2.0f);
    EXPECT_FALSE(blocker.locked());
    // The split item is released before the booster, and each of them once.
    EXPECT_EQ(host->released, (std::vector<std::string>{"Leaf3", "Splitter"}));
    for (MS::ItemView* reused : host->pooled)
        EXPECT_EQ(reused->rnd()->sortingLayer(), 3) << "leaving booster mode leaves released views alone";
    for (const auto& [index, view] : host->slots) {
        EXPECT_EQ(view->rnd()->sortingLayer(), 1);
        EXPECT_NEAR(view->node().position().x, HexCoordinates::ToPosition((*world.state)[index]->coordinates()).x, 1e-3f);
    }
    EXPECT_EQ(world.state->triggeredItemRx().Value(), nullptr);
}

TEST_F(ViewBoostersTest, ACloneGetsItsViewInItsSlotAtOnceAndKeepsTheOriginal) {
    auto cloner = Booster(0, 0, "Cloner");
    auto target = Put(2, 1, "Leaf2");
    Make();
    MS::ItemView* original = host->Item(world.state->At(2, 1)->index());
    flows->OnBoosterTap(cloner);
    boosters->Clone(target, cloner);
    // Two views before and two after: the cloner's slot is emptied and the clone's is filled in
    // the same call.
    EXPECT_EQ(host->slots.size(), 2u);
    EXPECT_EQ(host->Item(world.state->At(2, 1)->index()), original);
    Seconds(4.5f);
    EXPECT_FALSE(blocker.locked());
    // Only the booster is used up. The original keeps its view, which has to end active and back
    // on the resting layer.
    EXPECT_EQ(host->released, std::vector<std::string>{"Cloner"});
    EXPECT_TRUE(original->node().activeSelf());
    EXPECT_EQ(original->rnd()->sortingLayer(), 1);
}

TEST_F(ViewBoostersTest, ABrewSkipperRaisesThePotTableAboveTheTintAndPutsItBack) {
    auto skipper = Booster(0, 0, "Skipper");
    Put(1, 0, "Leaf1");
    Make();
    ASSERT_TRUE(skipper->isWorking());
    flows->OnBoosterTap(skipper);
    // The layer name comes from the rendering config, and 101 is the order handed to the table
    // along with it.
    EXPECT_EQ(table->calls, std::vector<std::string>{"ActiveItems +101"});
    EXPECT_NEAR(tableNode->position().z, 0.5f - 0.01f, 1e-5f) << "no tint: just in front of where it stood";
    FakeBrewingPot pot;
    boosters->SkipBrew(pot, skipper);
    EXPECT_TRUE(blocker.locked());
    // The pot's actions are switched off as soon as the skip arrives, so the pot cannot be used
    // while the sequence plays.
    EXPECT_EQ(table->pot.calls, std::vector<std::string>{"actions off"});
    Seconds(2.5f);
    EXPECT_FALSE(blocker.locked());
    // The table is raised once and restored once, with exactly the sorting data that raising it
    // returned.
    EXPECT_EQ(table->calls, (std::vector<std::string>{"ActiveItems +101", "restore Items 7"}));
    EXPECT_NEAR(tableNode->position().z, 0.5f, 1e-5f);
    EXPECT_TRUE(table->pot.allowed);
    EXPECT_EQ(host->released, std::vector<std::string>{"Skipper"});
}

TEST_F(ViewBoostersTest, AMergeIntoAJustUnlockedGeneratorRevealsItThenOpensItsUpgradeWindowOnce) {
    auto basket = Put(1, 0, "Basket");
    Make();
    flows->HandleItemProgressStateChange({"Basket", EItemState::Discovered, EItemState::Unlocked});
    // An item that was already unlocked changes nothing here; the Basket still counts as new
    // afterwards.
    flows->HandleItemProgressStateChange({"Leaf2", EItemState::Unlocked, EItemState::Unlocked});
    ASSERT_TRUE(flows->IsNewGenerator(basket->descriptor()));
    MS::ItemView* before = host->Item(world.state->At(1, 0)->index());
    ASSERT_NE(before, nullptr);
    // Replaces the view in the slot at once but leaves the reveal to a queued event, so the field
    // is up to date even if other events run first.
    flows->HandleNewGeneratorMerged(basket, *world.state->At(1, 0));
    EXPECT_FALSE(flows->IsNewGenerator(basket->descriptor())) << "a later merge into it shows no reveal";
    MS::ItemView* after = host->Item(world.state->At(1, 0)->index());
    EXPECT_NE(after, before) << "the slot holds the new view at once";
    ASSERT_EQ(queue.events.size(), 1u);
    EXPECT_EQ(queue.events[0].type, EGameEventType::Window);
    // Order 0 places the reveal at the head of the queue.
    EXPECT_EQ(queue.events[0].order, 0);

    task::Task<void> event = queue.RunNext();
    EXPECT_TRUE(blocker.locked());
    // The reveal gives input back before its event ends: the window is open by now and has to be
    // usable.
    Seconds(1.7f);
    EXPECT_FALSE(blocker.locked());
    EXPECT_EQ(windows.upgrades, std::vector<std::string>{"Basket unknown"});
    EXPECT_EQ(host->released, std::vector<std::string>{"Basket"}) << "the replaced view";
    EXPECT_FALSE(event.IsCompleted()) << "the event lasts until the window closes";
    // Nothing but this close message completes the event, and it does so without another frame.
    windows.CloseFor(Orchardy::Scripts::Core::WindowKey<Orders::GeneratorUpgradeWindowData>(), "test");
    EXPECT_TRUE(event.IsCompleted());
    EXPECT_NEAR(after->node().localScale().x, 1.0f, 1e-3f);
    EXPECT_TRUE(story.chapters.empty());
}

TEST_F(ViewBoostersTest, AnUpgradeWindowIsNotOpenedOnceTheFieldViewIsGone) {
    Make();
    auto basket = Put(1, 0, "Basket");
    // Called without an unlock reported before it; the event is queued all the same.
    flows->HandleNewGeneratorMerged(basket, *world.state->At(1, 0));
    task::Task<void> event = queue.RunNext();
    // Cancelled after the reveal has started. Input must still be given back, but the window
    // behind the reveal is no longer opened.
    host->cts.Cancel();
    Seconds(2.0f);
    EXPECT_FALSE(blocker.locked());
    EXPECT_TRUE(windows.upgrades.empty());
}

TEST_F(ViewBoostersTest, ReachingTheFifthStoneGeneratorQueuesItsChapterBeforeTheWindowOpens) {
    Make();
    ItemDescriptor stone;
    stone.id = "StoneGenerator5";
    stone.type = EItemType::Generator;
    // Called directly with a bare descriptor, so neither an item on the field nor a reveal is
    // needed to get the chapter and the window.
    task::Task<void> shown = flows->ShowGeneratorUpgradeWindow(stone);
    EXPECT_EQ(story.chapters, std::vector<std::string>{"tutorial_new_stone_generator@-1"});
    EXPECT_EQ(windows.upgrades, std::vector<std::string>{"StoneGenerator5 unknown"});
}

TEST_F(ViewBoostersTest, UnlockingTheMortarAppearsWithInputOffThenItsChapterIsNextInTheQueue) {
    Make();
    // Start passes the current lock state on to the view, before any change has happened.
    EXPECT_EQ(mortar->calls, std::vector<std::string>{"state 0"});
    inventory.SetMortarLockState(EToolLockState::ReadyToUnlock);
    // The mortar stays hidden while its event waits in the queue and is shown only once that event
    // runs.
    EXPECT_FALSE(mortarNode->activeSelf());
    ASSERT_EQ(queue.events.size(), 1u);
    EXPECT_EQ(queue.events[0].type, EGameEventType::MortarUnlock);
    EXPECT_EQ(queue.events[0].order, -1);
    // Goes to the tail behind the unlock event and gives the chapter something to overtake.
    queue.EnqueueEvent(EGameEventType::Other, [] { return task::CompletedTask(); }, -1, {}, {}, false, {});

    task::Task<void> unlock = queue.RunNext();
    EXPECT_TRUE(mortarNode->activeSelf());
    EXPECT_EQ(mortar->calls.back(), "appear locked");
    // Completing the appearance carries the flow to its end within this call: input on, state
    // stored as Unlocked, mortar idle, chapter enqueued.
    mortar->appeared.TrySetResult();
    EXPECT_FALSE(blocker.locked());
    EXPECT_EQ(inventory.mortar.Value(), EToolLockState::Unlocked);
    EXPECT_EQ(mortar->calls, (std::vector<std::string>{"state 0", "state 1", "appear locked", "state 2", "idle"}));
    EXPECT_EQ(story.chapters, std::vector<std::string>{"tutorial_mortar@0"});
    // The unlock event has left the queue, so these are the chapter and the Other event enqueued
    // above.
    ASSERT_EQ(queue.events.size(), 2u);
    EXPECT_EQ(queue.events[0].type, EGameEventType::Story) << "ahead of what was queued before";
}

} // namespace
