/*
 * Runs the real FamiliarQuestService with a real merge field service, event queue and broker, and
 * with fakes for windows, grants, pending rewards and story scenarios. A test starts the quest,
 * activates it and binds it to the field; items placed or dragged there then drive readiness,
 * collection and the change of stage. The fakes hold back whatever a player or an animation would
 * end: a window stays open until closed, a scenario plays until finished, and a collected item
 * lands when Arrive is called. Frames runs the loop in between so that queued work can advance,
 * and a saved record given to Start stands for a later launch.
 */
#include "../../merge_field/service/ServiceFixture.h"

#include "analytics/messages/special_event/FamiliarQuestStageCompleteAnalyticMessage.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "merge_field/boosters/FieldItemActions.h"
#include "merge_field/service/MergeFieldStreams.h"
#include "quests/FamiliarQuestGeneratorCooldownMessage.h"
#include "quests/familiar/FamiliarQuestProductionContributor.h"
#include "quests/familiar/FamiliarQuestService.h"
#include "rewards/service/IGrantRewardService.h"
#include "story/messenger/IStoryMessengerService.h"
#include "core/time/ServerTime.h"
#include "core/time/TimerV2.h"
#include "core/time/TimeSpan.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/rx/ReactiveDictionary.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::MergeField;
using Quests::FamiliarQuestService;
using Quests::FamiliarQuestWindowData;

// Holds the few items that the tests place or ask about. Levels 7 and 8 of QuestMapItem are both
// here, so merging two of level 7 gives the first stage's target.
const char* kQuestDescriptors = R"([
  {"id":"QuestMapItem7","category":"QuestMapItem","type":"Item","lvl":"7","localizationKey":"map7"},
  {"id":"QuestMapItem8","category":"QuestMapItem","type":"Item","lvl":"8","localizationKey":"map8"},
  {"id":"QuestTelescopeItem1","category":"QuestTelescopeItem","type":"Item","lvl":"1","localizationKey":"tel1"},
  {"id":"QuestClothingItem9","category":"QuestClothingItem","type":"Item","lvl":"9","localizationKey":"cloth9"},
  {"id":"BookshelfGenerator1","category":"BookshelfGenerator","type":"Generator","lvl":"1","localizationKey":"shelf"},
  {"id":"Leaf1","category":"Leaf","type":"Item","lvl":"1","localizationKey":"leaf1"}
])";
const char* kQuestGenerators = R"([
  {"generatorId":"BookshelfGenerator1","cooldownSec":"60","charges":"1","energyCostPerCharge":"0","skipCost":"5","itemId1":"QuestMapItem7","itemChance1":"100"}
])";

// Opens at once and stays open until closed; keeps what each opening was given.
struct Windows final : Core::IWindowService {
    using Core::IWindowService::CloseFor;
    std::vector<FamiliarQuestWindowData> opens;
    // Makes OpenFor return a failed task before it records anything, so opens and states stay as
    // they were.
    bool failOpen = false;
    rx::Subject<std::type_index> opened, closed;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states;
    std::vector<task::CompletionSource<void>> waiters;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return opened.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return closed.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states; }
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData> data, std::string) override {
        if (failOpen) return task::FromException<void>(std::make_exception_ptr(std::runtime_error("no template")));
        // The cast is unchecked, so this fake suits only windows opened with
        // FamiliarQuestWindowData. The data is copied, so the record keeps the values of that
        // moment.
        opens.push_back(*std::static_pointer_cast<FamiliarQuestWindowData>(data));
        states.Add(type, Core::EWindowState::Opened);
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index type, std::string) override {
        states.Remove(type);
        closed.OnNext(type);
        // The list is moved out before any waiter is completed, because code resumed by a waiter
        // may wait for a window again and would otherwise add to the vector while it is being
        // walked. Every waiter is released, whichever window type was closed.
        auto waiting = std::move(waiters);
        for (auto& waiter : waiting) waiter.TrySetResult();
        return true;
    }
    // Neither the type nor the token is looked at. A wait begun with no window open lasts until
    // the next CloseFor.
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override {
        waiters.emplace_back();
        return waiters.back().task();
    }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    void CloseQuestWindow() { CloseFor(Core::WindowKey<FamiliarQuestWindowData>(), "test"); }
};

// Keeps promises and grants in separate lists, since activation grants its generator while a
// collect only promises the stage's rewards. A call to GrantRewards adds one entry to sources but
// one per reward to granted, so the two lists line up only while each call carries a single
// reward.
struct Grants final : Rewards::IGrantRewardService {
    std::vector<Rewards::PendingRewardData> promised, granted;
    std::vector<std::string> sources;
    void PromiseRewards(const std::vector<Rewards::PendingRewardData>& rewards) override {
        promised.insert(promised.end(), rewards.begin(), rewards.end());
    }
    task::Task<void> GrantRewards(const std::vector<Rewards::PendingRewardData>& rewards, bool, std::optional<std::string> source,
                                  bool) override {
        granted.insert(granted.end(), rewards.begin(), rewards.end());
        sources.push_back(source.value_or(""));
        return task::CompletedTask();
    }
    void RegisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    void UnregisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    Rewards::IGrantRewardAnchor* GetAnchorForReward(Rewards::ERewardType) const override { return nullptr; }
};

struct Pending final : Rewards::IPendingRewardService {
    std::vector<Rewards::PendingRewardData> rewards;
    // Backs both streams below, and no method here fires it. The tests learn of changes by reading
    // rewards.
    rx::Subject<Rewards::PendingRewardData> added;
    rx::Observable<Rewards::PendingRewardData> onPendingRewardAddedRx() const override { return added.AsObservable(); }
    rx::Observable<Rewards::PendingRewardData> onPendingRewardRemovedRx() const override { return added.AsObservable(); }
    const std::vector<Rewards::PendingRewardData>& mergeFieldPendingRewards() const override { return rewards; }
    void AddReward(const Rewards::PendingRewardData& r) override { rewards.push_back(r); }
    void AddRewards(const std::vector<Rewards::PendingRewardData>& list) override { rewards.insert(rewards.end(), list.begin(), list.end()); }
    void DequeueFirstReward() override {}
    bool TryMoveFirstRewardToBottom() override { return false; }
    // Removes every entry equal to r, so two identical rewards would go together.
    void RemoveReward(const Rewards::PendingRewardData& r) override { std::erase(rewards, r); }
};

// Each scenario plays until the test lets it end.
struct Messenger final : Story::Messenger::IStoryMessengerService {
    std::vector<std::string> shown;
    std::vector<task::CompletionSource<void>> playing;
    rx::Subject<Story::Messenger::StoryRequest> requests;
    rx::Observable<Story::Messenger::StoryRequest> onStoryRequested() const override { return requests.AsObservable(); }
    task::Task<void> ShowScenario(const std::string& id) override {
        shown.push_back(id);
        playing.emplace_back();
        return playing.back().task();
    }
    void FinishAll() {
        // Taken out of the member first, because ending a scenario may start another. The new one
        // lands in the emptied list and keeps playing until the next FinishAll.
        auto all = std::move(playing);
        for (auto& p : all) p.TrySetResult();
    }
};

class FamiliarQuestTest : public servicetest::ServiceTest {
protected:
    // The base fixture comes first, then the field state, and only then the item creator and the
    // service built on that state. The event queue is brought up last but before any test calls
    // Start, since activation puts its event there.
    void SetUp() override {
        ServiceTest::SetUp();
        field = std::make_unique<fieldtest::Field>(4, 2, fieldtest::OpenLayout(4, 2), 1, kQuestGenerators);
        // The static data is replaced by one that knows the quest items, and the state is built
        // again on it, so the state, creator, service and quest all look items up in the same
        // tables.
        field->data = std::make_shared<fieldtest::FakeStaticData>(fieldtest::OpenLayout(4, 2), kQuestDescriptors, kQuestGenerators);
        field->state = std::make_shared<MergeFieldState>(field->config, field->data, field->progress);
        field->state->LoadDefaults();
        field->state->Initialize();
        AddCategories({"QuestMapItem", "QuestTelescopeItem", "QuestClothingItem", "BookshelfGenerator", "Leaf"});
        creator = std::make_shared<MergeScreenItemCreator>(field->state, field->config, field->data);
        MergeFieldService::Dependencies deps;
        deps.itemCreator = creator;
        deps.fieldState = field->state;
        deps.currencyService = currencies;
        deps.staticDataService = field->data;
        deps.mergeFieldConfig = field->config;
        deps.pendingRewards = pending;
        deps.broker = &broker;
        // A fixed seed makes random choices repeat from run to run.
        deps.randomSeed = 7;
        owned = std::make_shared<MergeFieldService>(std::move(deps));
        owned->Initialize();
        FieldItemActions::Dependencies a;
        a.service = owned.get();
        actions = std::make_shared<FieldItemActions>(std::move(a));
        // Only the arrival callback is kept. No picture flies in these tests, and the collect
        // waits until Arrive calls it.
        owned->streams().itemCollectRequestedRx.Subscribe([this](const auto& request) { flights.push_back(request.onArrived); }).AddTo(subs);
        broker.Receive<Quests::FamiliarQuestGeneratorCooldownMessage>()
            .Subscribe([this](const auto& m) { cooldowns.push_back(m); })
            .AddTo(subs);
        queue->Initialize();
        queue->Enable();
        queue->HandlePreInitEvents();
    }
    void TearDown() override {
        // The quest goes first, while the field service, queue and broker it was given still
        // exist. The actions hold a raw pointer to the field service, so they are released before
        // it is disposed.
        quest.reset();
        subs.Dispose();
        queue->Dispose();
        actions.reset();
        if (owned) owned->Dispose();
        ServiceTest::TearDown();
    }

    // One start of the app, with the previous start's record when there was one.
    void Start() {
        FamiliarQuestService::Dependencies d;
        d.staticData = field->data;
        d.windows = windows;
        d.grantRewards = grants;
        d.pendingRewards = questPending;
        d.storyMessenger = messenger;
        d.orchestrator = queue;
        d.broker = &broker;
        quest = std::make_unique<FamiliarQuestService>(std::move(d));
        // Stored is empty until Restart or a test fills it, so a first start takes the defaults.
        // Loading comes before Initialize, which has to find the record in place to pick up a
        // stage change that was cut short.
        if (stored) quest->LoadSave(*stored, 1);
        else quest->LoadDefaults();
        quest->Initialize();
        Frames(1);
    }
    void Restart() {
        // The trip through JSON keeps only what the save format writes, so a member left out of it
        // would be lost here as it would be between two launches.
        stored = nlohmann::json(*quest->GetSave()).get<Quests::FamiliarQuestSaveData>();
        // The old quest lets go of the field before it is destroyed. The new one is not bound, so
        // a test that goes on using the field has to call Bind again.
        quest->UnbindMergeScreen();
        quest.reset();
        Start();
    }
    // Tests bind before they place items, so that the quest sees the items arrive. No item storage
    // is passed.
    void Bind() { quest->BindMergeScreen(field->state, owned, nullptr, actions); }
    void Frames(int n) {
        // Each frame passes 0.25 to the loop, so Frames(2) advances it by 0.5.
        for (int i = 0; i < n; ++i) loop.RunFrame(0.25);
    }
    // Story start: activation, then the player closes the window it opened.
    void Activate() {
        // On a fresh quest this leaves stage 0 running, the queue empty, one generator granted and
        // one opening recorded. A window opened by a later collect is therefore opens[1].
        quest->ActivateFamiliarQuest();
        Frames(2);
        windows->CloseQuestWindow();
        Frames(2);
    }
    // The player picks up a cell's item and lets it go over `target`.
    void DragTo(int c, int r, HexCell* target) {
        // The captured item is set directly, in place of pointer input, and the service then
        // handles the drop as it would any other.
        field->state->capturedItem().SetValue(Cell(c, r).itemReactive());
        owned->MoveCapturedItemToTargetCell(target);
    }
    // Creates the item straight in the cell. The quest treats this as the cell receiving it, so
    // placing a target this way makes a bound stage ready.
    std::shared_ptr<FieldItem> PutAt(int c, int r, const std::string& id) { return creator->CreateItemAt(Cell(c, r), id); }
    void Arrive() {
        ASSERT_FALSE(flights.empty());
        // The callback is copied and the list cleared before the call, so a request made during
        // the arrival is kept. Only the newest flight lands; earlier ones are dropped.
        auto arrive = flights.back();
        flights.clear();
        arrive();
        Frames(1);
    }
    // Reads the quest's own save data, so the flags are current. The reference belongs to the
    // present quest and must not be held across a Restart. An index outside the list throws.
    const Quests::FamiliarQuestStageData& Stage(int i) { return quest->saveData().familiarQuestStages.at(static_cast<size_t>(i)); }

    std::shared_ptr<MergeFieldService> owned;
    std::shared_ptr<FieldItemActions> actions;
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    std::shared_ptr<Grants> grants = std::make_shared<Grants>();
    std::shared_ptr<Pending> questPending = std::make_shared<Pending>();
    std::shared_ptr<Messenger> messenger = std::make_shared<Messenger>();
    std::shared_ptr<Flow::Events::GameEventsOrchestrator> queue = std::make_shared<Flow::Events::GameEventsOrchestrator>(&loop);
    std::unique_ptr<FamiliarQuestService> quest;
    // A test can edit this record before calling Start to begin at a late stage without playing
    // through the earlier ones.
    std::optional<Quests::FamiliarQuestSaveData> stored;
    std::vector<std::function<void()>> flights;
    std::vector<Quests::FamiliarQuestGeneratorCooldownMessage> cooldowns;
    rx::CompositeDisposable subs;
};

TEST_F(FamiliarQuestTest, ActivationStartsStageZeroGrantsItsGeneratorAndHoldsTheQueueUntilTheWindowCloses) {
    Start();
    EXPECT_FALSE(quest->IsFamiliarQuestItem("QuestMapItem8"));
    quest->ActivateFamiliarQuest();
    Frames(2);
    EXPECT_TRUE(quest->isFamiliarQuestsActive().Value());
    EXPECT_EQ(quest->currentStageIndex(), 0);
    EXPECT_EQ(quest->currentStageData()->targetItemId, "QuestMapItem8");
    ASSERT_EQ(grants->granted.size(), 1u);
    EXPECT_EQ(grants->granted[0].id, "BookshelfGenerator1");
    EXPECT_EQ(grants->sources[0], "FamiliarQuest");
    ASSERT_EQ(windows->opens.size(), 1u);
    EXPECT_FALSE(windows->opens[0].shouldAnimateStageChange);
    EXPECT_TRUE(queue->isAnyEventInQueue());
    windows->CloseQuestWindow();
    Frames(2);
    EXPECT_FALSE(queue->isAnyEventInQueue());
    // An item of the chain below the target counts as well. Leaf1 has a descriptor but another
    // category, and NoSuchItem has no descriptor at all; both are refused.
    EXPECT_TRUE(quest->IsFamiliarQuestItem("QuestMapItem7"));
    EXPECT_FALSE(quest->IsFamiliarQuestItem("Leaf1"));
    EXPECT_FALSE(quest->IsFamiliarQuestItem("NoSuchItem"));

    // A second activation keeps the stages and grants the first generator again.
    quest->ActivateFamiliarQuest();
    Frames(2);
    windows->CloseQuestWindow();
    Frames(2);
    EXPECT_EQ(grants->granted.size(), 2u);
    // Still four, so the second activation did not append another set of stages.
    EXPECT_EQ(quest->saveData().familiarQuestStages.size(), 4u);

    // The contributor takes a shared pointer while the fixture owns the quest through a unique
    // one, so the deleter does nothing and the quest is not destroyed twice.
    Quests::FamiliarQuestProductionContributor hint(std::shared_ptr<const Quests::IFamiliarQuestService>(quest.get(), [](auto*) {}));
    EXPECT_EQ(hint.TryGetHint(), (Quests::QuestProductionHint{"QuestMapItem", 1}));
}

TEST_F(FamiliarQuestTest, AWindowThatCannotOpenEndsTheActivationInsteadOfHoldingTheQueue) {
    Start();
    windows->failOpen = true;
    quest->ActivateFamiliarQuest();
    Frames(2);
    // The quest is active all the same; only the window's part of the activation failed.
    EXPECT_TRUE(quest->isFamiliarQuestsActive().Value());
    EXPECT_FALSE(queue->isAnyEventInQueue());
}

TEST_F(FamiliarQuestTest, ReadyFollowsOnlyTheCellThatLastReceivedTheTarget) {
    Start();
    Activate();
    Bind();
    // Merged into existence.
    PutAt(0, 0, "QuestMapItem7");
    // Dropping one level 7 item on the other merges them in cell (1, 0), which becomes the cell
    // that last received the target.
    PutAt(1, 0, "QuestMapItem7");
    DragTo(0, 0, &Cell(1, 0));
    ASSERT_EQ(IdAt(1, 0), "QuestMapItem8");
    EXPECT_TRUE(quest->isFamiliarQuestsReadyToCollect().Value());
    // The flag says that the target is on the field, not that it was collected. It falls back to
    // false below when the followed item is sold.
    EXPECT_TRUE(Stage(0).isCompleted);

    // Moved: the new cell is followed.
    DragTo(1, 0, &Cell(3, 1));
    ASSERT_EQ(IdAt(3, 1), "QuestMapItem8");
    EXPECT_TRUE(quest->isFamiliarQuestsReadyToCollect().Value());

    // A second target elsewhere, then the later one is sold: not ready though the first remains.
    PutAt(2, 0, "QuestMapItem8");
    actions->Sell(Cell(2, 0).itemReactive());
    EXPECT_EQ(IdAt(3, 1), "QuestMapItem8");
    EXPECT_FALSE(quest->isFamiliarQuestsReadyToCollect().Value());
    EXPECT_FALSE(Stage(0).isCompleted);

    // An unrelated item placed changes nothing; the kept target moved again readies the stage.
    PutAt(0, 1, "Leaf1");
    EXPECT_FALSE(quest->isFamiliarQuestsReadyToCollect().Value());
    DragTo(3, 1, &Cell(2, 1));
    EXPECT_TRUE(quest->isFamiliarQuestsReadyToCollect().Value());
}

TEST_F(FamiliarQuestTest, CollectingPromisesRewardsClearsTheStageItemsAndTheWindowFinishesTheChange) {
    Start();
    Activate();
    Bind();
    // The stage's generator, a chain item and the target go on the field beside Leaf1, which
    // belongs to no quest chain and has to survive the clearing.
    PutAt(0, 0, "BookshelfGenerator1");
    PutAt(1, 0, "QuestMapItem7");
    PutAt(0, 1, "Leaf1");
    PutAt(2, 1, "QuestMapItem8");
    // Waiting rewards are cleared too. QuestTelescopeItem1 goes although stage 0 uses the
    // QuestMapItem chain, while Leaf1 stays.
    questPending->AddReward({"QuestTelescopeItem1", 1, Rewards::ERewardType::General});
    questPending->AddReward({"Leaf1", 1, Rewards::ERewardType::General});
    ASSERT_TRUE(quest->isFamiliarQuestsReadyToCollect().Value());
    int stageChanges = 0;
    quest->onStageChangedRx().Subscribe([&](const rx::Unit&) { ++stageChanges; }).AddTo(subs);
    std::vector<int> analytics;
    broker.Receive<Analytics::AnalyticMessages::SpecialEvent::FamiliarQuestStageCompleteAnalyticMessage>()
        .Subscribe([&](const auto& m) { analytics.push_back(m.stageIndex()); })
        .AddTo(subs);

    quest->CollectItemFromField(platform::Rect{});
    Frames(1);
    Arrive();
    EXPECT_EQ(grants->promised, Stage(0).rewards);
    // Marks the time between the promise and the start of the next stage. It is part of the save,
    // so a launch in that time can finish the change.
    EXPECT_TRUE(quest->saveData().isRewardPromised);
    EXPECT_FALSE(quest->isFamiliarQuestsReadyToCollect().Value());
    EXPECT_EQ(IdAt(2, 1), "");
    EXPECT_EQ(IdAt(0, 0), "");
    EXPECT_EQ(IdAt(1, 0), "");
    EXPECT_EQ(IdAt(0, 1), "Leaf1");
    ASSERT_EQ(questPending->rewards.size(), 1u);
    EXPECT_EQ(questPending->rewards[0].id, "Leaf1");
    // The first opening belongs to the activation; the second comes from the collect and asks for
    // the stage change to be animated.
    ASSERT_EQ(windows->opens.size(), 2u);
    EXPECT_TRUE(windows->opens[1].shouldAnimateStageChange);
    EXPECT_EQ(analytics, std::vector<int>{0});
    // The generator was cleared with the stage's items, and the last cooldown message reports that
    // no cooldown is running.
    ASSERT_FALSE(cooldowns.empty());
    EXPECT_FALSE(cooldowns.back().isStarted);

    // The window's part: the scenario plays, then the next stage begins.
    auto change = quest->CompleteStageChangeSequence();
    EXPECT_EQ(messenger->shown, std::vector<std::string>{"familiar_quest_scenario_4"});
    // The index stays at 0 for as long as the scenario plays and moves to 1 once it ends.
    EXPECT_EQ(quest->currentStageIndex(), 0);
    messenger->FinishAll();
    Frames(1);
    EXPECT_EQ(quest->currentStageIndex(), 1);
    EXPECT_TRUE(Stage(0).isCollected);
    EXPECT_FALSE(quest->saveData().isRewardPromised);
    EXPECT_EQ(stageChanges, 1);
    // The next stage has begun, but the window is still open, so the collect's event goes on
    // holding the queue.
    EXPECT_TRUE(queue->isAnyEventInQueue());
    windows->CloseQuestWindow();
    Frames(2);
    EXPECT_FALSE(queue->isAnyEventInQueue());
}

TEST_F(FamiliarQuestTest, ACollectWithNothingReadyEndsAtOnce) {
    Start();
    Activate();
    Bind();
    PutAt(0, 0, "QuestMapItem8");
    // Selling the only target leaves the stage with nothing to follow, so the collect below is
    // called while ready is false.
    actions->Sell(Cell(0, 0).itemReactive());
    quest->CollectItemFromField(platform::Rect{});
    Frames(2);
    // No flight was requested, so no arrival could end the event; it has to leave the queue by
    // itself.
    EXPECT_TRUE(flights.empty());
    EXPECT_FALSE(queue->isAnyEventInQueue());
    EXPECT_TRUE(grants->promised.empty());
}

TEST_F(FamiliarQuestTest, AStageChangeCutShortByQuittingFinishesAtTheNextStart) {
    Start();
    Activate();
    Bind();
    PutAt(0, 0, "QuestMapItem8");
    quest->CollectItemFromField(platform::Rect{});
    Frames(1);
    Arrive();
    // Nothing has called CompleteStageChangeSequence yet, so the record still names stage 0 with
    // its rewards promised.
    Restart();
    // The messenger fake outlives the restart, so a single entry means that the scenario was first
    // shown by the new launch.
    EXPECT_EQ(messenger->shown, std::vector<std::string>{"familiar_quest_scenario_4"});
    // The quest reports itself inactive until the resumed scenario has ended.
    EXPECT_FALSE(quest->isFamiliarQuestsActive().Value());
    messenger->FinishAll();
    Frames(1);
    EXPECT_EQ(quest->currentStageIndex(), 1);
    EXPECT_TRUE(quest->isFamiliarQuestsActive().Value());
}

TEST_F(FamiliarQuestTest, TheLastStageCompletesTheQuestForGoodWithTheCloakOn) {
    Start();
    Activate();
    // Three stages finished before, the last one's change cut short by quitting.
    stored = quest->saveData();
    // Index 3 is the last of the four stages, so finishing its change moves the index to 4, one
    // past the end.
    stored->currentStageIndex = 3;
    stored->isRewardPromised = true;
    for (int i = 0; i < 3; ++i) stored->familiarQuestStages[static_cast<size_t>(i)].isCollected = true;
    stored->isTowerAnimationActive = true;
    quest.reset();
    Start();
    EXPECT_TRUE(quest->familiarStateData().Value().isTowerAnimationActive);
    EXPECT_TRUE(quest->familiarStateData().Value().isFamiliarCloakActive);
    // The published state wears the cloak already while the last scenario plays, but the saved
    // flag is set only when that scenario ends.
    EXPECT_FALSE(quest->saveData().isFamiliarCloakActive);
    messenger->FinishAll();
    Frames(1);
    EXPECT_TRUE(quest->saveData().isCompleted);
    EXPECT_TRUE(quest->saveData().isFamiliarCloakActive);
    EXPECT_EQ(quest->currentStageIndex(), 4);
    EXPECT_FALSE(quest->isFamiliarQuestsActive().Value());
    Restart();
    EXPECT_FALSE(quest->isFamiliarQuestsActive().Value());
    Bind();
    // The field is bound again and receives an item, yet a completed quest has no stage left that
    // could become ready.
    PutAt(0, 0, "QuestClothingItem9");
    EXPECT_FALSE(quest->isFamiliarQuestsReadyToCollect().Value());
}

TEST_F(FamiliarQuestTest, TheFamiliarMovesIntoTheTowerAfterTheThirdStage) {
    Start();
    Activate();
    stored = quest->saveData();
    // Index 2 is the third stage. With its reward promised, the next start resumes the change and
    // goes on to index 3.
    stored->currentStageIndex = 2;
    stored->isRewardPromised = true;
    quest.reset();
    Start();
    messenger->FinishAll();
    Frames(1);
    EXPECT_EQ(quest->currentStageIndex(), 3);
    EXPECT_TRUE(quest->saveData().isTowerAnimationActive);
    EXPECT_TRUE(quest->familiarStateData().Value().isTowerAnimationActive);
    // The cloak waits for the change of the last stage; moving into the tower does not bring it
    // on.
    EXPECT_FALSE(quest->familiarStateData().Value().isFamiliarCloakActive);
}

TEST_F(FamiliarQuestTest, TheStageGeneratorsCooldownIsAnnounced) {
    Start();
    Activate();
    Bind();
    auto generator = PutAt(0, 0, "BookshelfGenerator1");
    // PutAt returns the base item type, and only the generator type has a cooldown to start. The
    // assertion catches an id that did not create a generator.
    auto* typed = dynamic_cast<GeneratorFieldItem*>(generator.get());
    ASSERT_NE(typed, nullptr);
    // Drops whatever was announced while the field was bound and the generator placed, so the
    // count below covers only the cooldown started here.
    cooldowns.clear();
    typed->cooldown().Start(Core::ServerTime::UtcNow(), Core::ServerTime::UtcNow() + std::chrono::seconds(60));
    ASSERT_EQ(cooldowns.size(), 1u);
    EXPECT_TRUE(cooldowns[0].isStarted);
    EXPECT_EQ(cooldowns[0].stageIndex, 0);
}

TEST_F(FamiliarQuestTest, AStageChangeWindowThatCannotOpenEndsTheCollection) {
    Start();
    Activate();
    Bind();
    PutAt(0, 0, "QuestMapItem8");
    // Set after Activate, which needs its own window to open and close normally.
    windows->failOpen = true;
    quest->CollectItemFromField(platform::Rect{});
    Frames(1);
    Arrive();
    Frames(1);
    // The rewards are promised before the window is opened, so the promise outlasts the failed
    // opening and the next start can still finish the stage.
    EXPECT_TRUE(quest->saveData().isRewardPromised);
    EXPECT_FALSE(queue->isAnyEventInQueue());
}

} // namespace
