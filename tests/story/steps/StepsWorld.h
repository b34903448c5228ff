/*
 * Builds a working story setup around recording fakes, so a test can run chapters and decide
 * itself when outside events happen. Chapter JSON is parsed into a shared store that the story
 * service reads, and step controllers come from a factory whose container holds the fakes. The
 * fakes note what steps ask and return tasks that are either finished or wait for the test, while
 * step messages from the broker are gathered as ids. Load comes before Run, which loads a record,
 * starts the story and steps one frame. NewStory replaces the service but keeps the fakes and what
 * they recorded.
 */
#pragma once
#include "platform/task/CompletedTasks.h"
// The real story service running chapters read from a chapter file, over the
// fakes of the merge screen's services the step kinds drive.
#include "story/controllers/StepControllerFactory.h"
#include "story/controllers/StepControllerRegistry.h"
#include "story/engine/StepTypeRegistry.h"
#include "story/engine/StoryConfigRepository.h"
#include "story/service/IStoryChapters.h"
#include "story/service/StoryService.h"
#include "story/service/StoryStepCompletedAnalyticMessage.h"
#include "story/service/StoryStepStartedAnalyticMessage.h"
#include "story/steps/StoryStepKinds.h"

#include "core/input/IInteractionBlockerService.h"
#include "core/save/ISaveService.h"
#include "core/scenes/ISceneService.h"
#include "data/static_data/IFileProvider.h"
#include "events/ruvara/IRuvaraSpecialEvent.h"
#include "events/season_pass/ISeasonPassSpecialEvent.h"
#include "quests/login_rewards/ILoginRewardsService.h"
#include "story/messenger/StoryMessengerService.h"
#include "ui/windows/UiVisibilityBlockerService.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "merge_field/discovery/IItemProgressRewardsDisabler.h"
#include "merge_screen/tools/IFlaskTool.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/OrderServiceFacade.h"
#include "orders/hints/HintService.h"
#include "orders/panel/IOrdersPanelView.h"
#include "progress/IPlayerProgressService.h"
#include "quests/familiar/IFamiliarQuestService.h"
#include "rewards/currency/CurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/service/IGrantRewardService.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletionSource.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace stepstest {

using namespace Orchardy::Scripts;
using MergeScreen::Tools::EToolLockState;

// Remembers the latest state per input group and nothing else: the string that comes with a change
// is dropped, and a second change to the same group overwrites the first.
class OpenGate final : public Core::Input::IInteractionBlockerService {
public:
    void SetInputGroupState(Core::Input::EInputGroup group, Core::Input::EInputGroupState state, std::string) override {
        current[group] = state;
    }
    // at() throws when the key is missing and the map starts empty, so NonUi must have been set
    // before this is read.
    Core::Input::EInputGroupState nonUiCachedState() const override { return current.at(Core::Input::EInputGroup::NonUi); }
    std::map<Core::Input::EInputGroup, Core::Input::EInputGroupState> current;
};

// Loads at once, unless `holdLoads`: then a load ends when the test says so.
class Scenes final : public Core::Scenes::ISceneService {
public:
    struct LoadCall {
        Core::Scenes::SceneName name;
        bool isWaitSceneInit;
        bool additive;
    };
    const rx::IReadOnlyReactiveProperty<Core::Scenes::SceneContext>& currentScene() const override { return scene; }
    task::Task<void> Load(Core::Scenes::SceneName name, bool isWaitSceneInit, bool additive) override {
        // Noted before the branch, so a held load can already be inspected and FinishLoad can take
        // its scene name from the last entry.
        loads.push_back({name, isWaitSceneInit, additive});
        if (holdLoads) {
            // A new source per held load, as one that has its result cannot stand for a second
            // load. With two loads held at once, FinishLoad would end only the later.
            pending = {};
            return pending.task();
        }
        // The scene goes straight to ContainerInitialized, without Loading or Loaded in between,
        // and does so before the caller gets its finished task. A test that needs the states in
        // between sets scene itself.
        scene.SetValue({name, Core::Scenes::ESceneState::ContainerInitialized});
        return task::CompletedTask();
    }
    task::Task<void> Unload(Core::Scenes::SceneName) override { return task::CompletedTask(); }
    void FinishLoad() {
        // Needs at least one recorded load, since back() on an empty vector is undefined. The
        // scene changes before the task ends, so whoever resumes from the load already finds the
        // new scene current.
        scene.SetValue({loads.back().name, Core::Scenes::ESceneState::ContainerInitialized});
        pending.TrySetResult();
    }
    rx::ReactiveProperty<Core::Scenes::SceneContext> scene;
    std::vector<LoadCall> loads;
    bool holdLoads = false;
    task::CompletionSource<void> pending;
};

// Keeps the story's record as each save leaves it, with the reason.
class Saves final : public Core::ISaveService {
public:
    void LoadAndRegister(const Core::Resolver&) override {}
    void SaveAllAndUnregister(const Core::Resolver&) override {}
    void Save(Core::IPersistent& object, Core::ESaveLoadReason reason) override {
        // The reason is noted whatever object is saved, but only a StoryService leaves a record.
        // For other objects the cast gives null, and last keeps the story's previous record.
        reasons.push_back(reason);
        if (auto* story = dynamic_cast<Story::StoryService*>(&object)) last = story->GetSave();
    }
    void SaveAll(Core::ESaveLoadReason) override {}
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<Core::ESaveLoadReason> onBeforeCommit() const override { return subject.AsObservable(); }
    rx::Observable<Core::ESaveLoadReason> onSaved() const override { return subject.AsObservable(); }
    std::vector<Core::ESaveLoadReason> reasons;
    // Empty until the story is first saved. Restart hands it to NewStory as it is, and an empty
    // one starts a service with no record loaded.
    std::optional<Story::StoryServiceSave> last;
    rx::Subject<Core::ESaveLoadReason> subject;
};

class Chapters final : public Story::IStoryChapters {
public:
    std::shared_ptr<const Story::StoryChapterData> FindChapter(const std::string& id) const override {
        auto it = chapters.find(id);
        // Each call makes its own copy, so a chapter the story already holds stays as it was when
        // a later Load replaces the entry. An unknown id gives null.
        return it == chapters.end() ? nullptr : std::make_shared<const Story::StoryChapterData>(it->second);
    }
    std::map<std::string, Story::StoryChapterData> chapters;
};

// Answers any file name with the same text, which lets the repository parse a string put together
// by a test.
class OneFile final : public Data::IFileProvider {
public:
    explicit OneFile(std::string text) : _text(std::move(text)) {}
    std::string GetFile(const std::string&) const override { return _text; }

private:
    std::string _text;
};

class Progress final : public Orchardy::Scripts::Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::Observable<std::string> onChoreCompleted() const override { return choreCompleted.AsObservable(); }
    bool IsChoreCompleted(const std::string& fullKey) const override { return completed.count(fullKey) > 0; }
    // The amount passed in is held against currentPrice, so with a price of 100, 99 is refused and
    // 100 is enough. Amounts are noted even in this const method, hence the mutable list.
    bool IsEnoughCoins(int coinsAmount) const override {
        coinChecks.push_back(coinsAmount);
        return coinsAmount >= currentPrice;
    }
    // Hands out the task of one lasting source. The login rewards fake makes a new one per call,
    // but here a second intro would open at once after introOpened has its result.
    task::Task<void> ShowIntro() override {
        ++introsShown;
        return introOpened.task();
    }
    rx::Observable<rx::Unit> onIntroCompleted() const override { return introCompleted.AsObservable(); }
    // The key goes into the set before the event is sent, so a listener that asks IsChoreCompleted
    // in return gets true. Completing a key twice sends the event twice.
    void Complete(const std::string& fullKey) {
        completed.insert(fullKey);
        choreCompleted.OnNext(fullKey);
    }
    rx::ReactiveProperty<int> level{1};
    rx::Subject<std::string> choreCompleted;
    std::set<std::string> completed;
    int currentPrice = 100;
    int introsShown = 0;
    task::CompletionSource<void> introOpened;
    rx::Subject<rx::Unit> introCompleted;
    mutable std::vector<int> coinChecks;
};

class Flask final : public MergeScreen::Tools::IFlaskTool {
public:
    int32_t breaksCount() const override { return 0; }
    const rx::IReadOnlyReactiveProperty<uint8_t>& stageRx() const override { return stage; }
    rx::ReactiveProperty<uint8_t> stage{0};
};

// The inventory and the pot selector write what they are asked into one log, in order.
class Inventory final : public MergeScreen::Tools::IPlayerInventoryService, public MergeScreen::Tools::IPotSelector {
public:
    const rx::IReadOnlyReactiveProperty<EToolLockState>& mortarLockStateRx() const override { return mortar; }
    const rx::IReadOnlyReactiveProperty<EToolLockState>& flaskLockStateRx() const override { return flask; }
    // The state is written as its number, so pot 2 with a state of value 1 gives "lock 2 1". Pot
    // locks are only logged, while mortar and flask also hold a state that can be watched.
    void SetPotLockState(int potIndex, EToolLockState state) override {
        log.push_back("lock " + std::to_string(potIndex) + " " + std::to_string(static_cast<int>(state)));
    }
    void SetMortarLockState(EToolLockState state) override {
        // Logged before the value changes, so an entry made by a listener in answer comes later in
        // the log.
        log.push_back("mortar");
        mortar.SetValue(state);
    }
    void SetFlaskLockState(EToolLockState state) override {
        log.push_back("flask");
        flask.SetValue(state);
    }
    void SetPotActiveSkin(int potIndex, const std::string& skin) override {
        log.push_back("skin " + std::to_string(potIndex) + " " + skin);
    }
    // Comes from the second interface but writes to the same log, so a test can tell whether a pot
    // was selected before or after it was unlocked.
    void SetActivePot(int32_t index) override { log.push_back("select " + std::to_string(index)); }
    rx::ReactiveProperty<EToolLockState> mortar{EToolLockState::Locked};
    rx::ReactiveProperty<EToolLockState> flask{EToolLockState::Locked};
    std::vector<std::string> log;
};

class Orders final : public Orchardy::Scripts::Orders::IOrdersService {
public:
    const Orchardy::Scripts::Orders::OrdersDictionary& ordersRx() const override { return orders; }
    // Requirements, client, craft time and the special flag are kept only in created; the order
    // itself gets the name and fixed values for the rest. Check such arguments there, not on the
    // order.
    std::shared_ptr<Orchardy::Scripts::Orders::OrderData> CreateCustomOrder(const std::vector<std::string>& requirements,
                                                                            const std::string& clientId,
                                                                            const std::string& orderName, int32_t craftTime,
                                                                            bool isSpecial) override {
        created.push_back({requirements, clientId, orderName, craftTime, isSpecial});
        return Add(orderName);
    }
    std::shared_ptr<Orchardy::Scripts::Orders::OrderData> Add(const std::string& name) {
        // nextId is read for the order, then for the key, and raised only after that, so the two
        // agree: the first order has id and key 1, the next 2.
        auto order = std::make_shared<Orchardy::Scripts::Orders::OrderData>(
            nextId, 0, Data::EStaticOrderDifficulty{}, nullptr, name, -1, false);
        orders.Add(nextId++, order);
        return order;
    }
    struct Created {
        std::vector<std::string> requirements;
        std::string clientId;
        std::string name;
        int32_t craftTime;
        bool isSpecial;
    };
    Orchardy::Scripts::Orders::OrdersDictionary orders;
    std::vector<Created> created;
    int32_t nextId = 1;
};

// Only the stream of new cards matters to the story.
class Panel final : public Orchardy::Scripts::Orders::IOrdersPanelView {
public:
    using IOrderView = Orchardy::Scripts::Orders::IOrderView;
    using OrderData = Orchardy::Scripts::Orders::OrderData;
    // The comma expression clears the caller's pointer before it returns false, so no old view is
    // left in it.
    bool TryGetOrderView(int32_t, IOrderView*& view) const override { return (view = nullptr), false; }
    bool TryGetOrderView(const OrderData*, IOrderView*& view) const override { return (view = nullptr), false; }
    bool IsOrderViewSettled(const IOrderView*) const override { return false; }
    platform::tween::Tween SnapTo(IOrderView&, float) override { return {}; }
    platform::tween::Tween SnapTo(platform::ui::RectTransform&, float) override { return {}; }
    platform::tween::Tween SnapTo(int, float) override { return {}; }
    void SnapTo(platform::Vector2, float) override {}
    platform::tween::Tween SnapToOrderId(int32_t, float) override { return {}; }
    platform::tween::Tween SnapToChoresCard(float) override { return {}; }
    platform::ui::RectTransform* choreCard() override { return nullptr; }
    MergeScreen::MergeFieldRewardView* mergeFieldRewardView() override { return nullptr; }
    rx::Disposable LockScroll() override { return {}; }
    void ClaimFromPot(int32_t) override {}
    rx::Observable<OrderViewCreated> onOrderViewCreatedRx() const override { return created.AsObservable(); }
    // Announces a card for the order with a null view. It does not look at Orders, so the test
    // chooses how long after the order its card appears.
    void CardFor(const std::shared_ptr<OrderData>& order) { created.OnNext({order, nullptr}); }
    rx::Subject<OrderViewCreated> created;
};

class Grants final : public Rewards::IGrantRewardService {
public:
    struct Call {
        std::vector<Rewards::PendingRewardData> rewards;
        bool withSummaryView;
        std::optional<std::string> sourceId;
        bool withEnqueue;
    };
    void PromiseRewards(const std::vector<Rewards::PendingRewardData>&) override {}
    // Grants share the task of one source: a single TrySetResult on presented ends those still
    // waiting, and later grants finish at once.
    task::Task<void> GrantRewards(const std::vector<Rewards::PendingRewardData>& rewards, bool withSummaryView,
                                  std::optional<std::string> sourceId, bool withEnqueue) override {
        calls.push_back({rewards, withSummaryView, std::move(sourceId), withEnqueue});
        return presented.task(); // the reward window is still showing
    }
    void RegisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    void UnregisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    Rewards::IGrantRewardAnchor* GetAnchorForReward(Rewards::ERewardType) const override { return nullptr; }
    std::vector<Call> calls;
    task::CompletionSource<void> presented;
};

class Familiar final : public Quests::IFamiliarQuestService {
public:
    void ActivateFamiliarQuest() override { ++activations; }
    const Quests::FamiliarQuestStageData* currentStageData() const override { return nullptr; }
    const rx::IReadOnlyReactiveProperty<Quests::FamiliarStateData>& familiarStateData() const override { return state; }
    bool IsFamiliarQuestItem(const std::string&) const override { return false; }
    // One flag answers both this and the next question, so a test cannot set up an active quest
    // that is not ready to collect.
    const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsActive() const override { return flag; }
    const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsReadyToCollect() const override { return flag; }
    rx::Observable<rx::Unit> onStageChangedRx() const override { return rx::Observable<rx::Unit>::Never(); }
    int currentStageIndex() const override { return 0; }
    task::Task<void> OpenFamiliarQuestWindow(bool) override { return task::CompletedTask(); }
    void CollectItemFromField(platform::Rect) override {}
    void BindMergeScreen(std::shared_ptr<const Orchardy::Scripts::MergeField::IReadOnlyMergeFieldState>, std::shared_ptr<Orchardy::Scripts::MergeField::MergeFieldService>,
                         std::shared_ptr<Orchardy::Scripts::MergeField::IFieldItemStorage>, std::shared_ptr<Orchardy::Scripts::MergeField::FieldItemActions>) override {}
    void UnbindMergeScreen() override {}
    task::Task<void> CompleteStageChangeSequence() override { return task::CompletedTask(); }
    int activations = 0;
    rx::ReactiveProperty<Quests::FamiliarStateData> state;
    rx::ReactiveProperty<bool> flag{false};
};

class RewardsSwitch final : public MergeField::IItemProgressRewardsDisabler {
public:
    bool rewardsEnabled() const override { return enabled; }
    void rewardsEnabled(bool value) override { enabled = value; }
    bool enabled = true;
};

// Records the windows it is asked for; each opening, claim or closing ends when the test says so.
class LoginRewards final : public Quests::ILoginRewardsService {
public:
    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const override { return active; }
    int minLevel() const override { return 7; }
    rx::Observable<rx::Unit> forceRefreshRx() const override { return refresh.AsObservable(); }
    rx::Observable<Quests::ClaimRequest> claimRequestedRx() const override { return requests.AsObservable(); }
    int concurrentDays() const override { return 0; }
    int milestoneDays() const override { return 0; }
    bool hasClaimed() const override { return claimedAlready; }
    const Quests::LoginRewardsConfig& config() const override { return rewardsConfig; }
    Quests::LoginRewardsClaim ClaimToday() override { return {}; }
    // A queued window and a direct one leave different entries, such as "enqueue tutorial" and
    // "open tutorial", so a test sees which way was taken.
    void ShowWindowEnqueue(const std::string& source) override { calls.push_back("enqueue " + source); }
    task::Task<void> ShowWindowDirect(const std::string& source) override {
        calls.push_back("open " + source);
        // A new source gives each opening its own end and drops a result set beforehand.
        // windowOpen is not changed here; that is left to the test.
        opened = {};
        return opened.task();
    }
    bool isWindowOpen() const override { return windowOpen; }
    task::Task<void> TriggerClaimInline() override {
        calls.push_back("claim");
        claimed = {};
        // With today already claimed there is nothing to wait for, so the task is finished when
        // returned. The call is still noted.
        if (claimedAlready) claimed.TrySetResult();
        return claimed.task();
    }
    task::Task<void> CloseWindowDirect() override {
        calls.push_back("close");
        closed = {};
        // A closed window has nothing to wait for either. With windowOpen true the task waits for
        // the test, and windowOpen stays true even after that.
        if (!windowOpen) closed.TrySetResult();
        return closed.task();
    }
    std::vector<std::string> calls;
    bool windowOpen = true;
    bool claimedAlready = false;
    task::CompletionSource<void> opened, claimed, closed;
    rx::ReactiveProperty<bool> active{true};
    rx::Subject<rx::Unit> refresh;
    rx::Subject<Quests::ClaimRequest> requests;
    Quests::LoginRewardsConfig rewardsConfig;
};

class SeasonPass final : public Events::SeasonPass::ISeasonPassSpecialEvent {
public:
    void BindMergeScreen(std::shared_ptr<Orchardy::Scripts::Orders::IOrdersService>,
                         std::shared_ptr<MergeField::IMergeFieldService>) override {}
    void UnbindMergeScreen() override {}
    // The task is already finished, so the story passes a season pass step without help from the
    // test.
    task::Task<void> ShowMainWindowDirect(const std::string& source) override {
        sources.push_back(source);
        return task::CompletedTask();
    }
    std::vector<std::string> sources;
};

// The story as the steps reach it through the container: whichever service the world runs now.
class CurrentStory final : public Story::IStoryService {
public:
    // Takes the world's pointer by reference because the container is filled before the first
    // service exists. A call forwarded before NewStory has run would go through a null pointer.
    explicit CurrentStory(std::shared_ptr<Story::StoryService>& story) : _story(story) {}
    const Story::IStorySate& state() const override { return _story->state(); }
    bool isAnyPromisedChapter() const override { return _story->isAnyPromisedChapter(); }
    bool isChapterRunning() const override { return _story->isChapterRunning(); }
    const rx::IReadOnlyReactiveProperty<bool>& isRunning() const override { return _story->isRunning(); }
    void Run(std::function<void()> onReady) override { _story->Run(std::move(onReady)); }
    void ForgetChapter(const std::string& id) override { _story->ForgetChapter(id); }
    task::Task<void> EnqueueChapter(const std::string& id, int order) override { return _story->EnqueueChapter(id, order); }
    task::Task<void> EnqueueNestedChapter(const std::string& id, std::shared_ptr<Flow::Events::IAwaitableRequest> parent) override {
        return _story->EnqueueNestedChapter(id, std::move(parent));
    }
    task::Task<void> RunIndependentStep(std::shared_ptr<const Story::StepControllers::Data::StepData> data, bool allow) override {
        return _story->RunIndependentStep(std::move(data), allow);
    }
    task::Task<void> RunChapterInline(const std::string& id, bool isInPlace) override { return _story->RunChapterInline(id, isInPlace); }
    void CommitCurrentChapter() override { _story->CommitCurrentChapter(); }

private:
    // A copied pointer would stay null, as it is when this object is made; the reference follows
    // each replacement. It must not outlive the world that owns the pointer.
    std::shared_ptr<Story::StoryService>& _story;
};

class Ruvara final : public Events::Ruvara::IRuvaraSpecialEvent {
public:
    void Activate() override { ++activations; }
    int activations = 0;
};

// Every line logged while alive, with its level.
class LogLines {
public:
    // Lines logged before this point are missed, so create it ahead of whatever should be heard.
    LogLines() : _sink(std::make_shared<Sink>()) { platform::Log::AddSink(_sink); }
    ~LogLines() { platform::Log::RemoveSink(_sink); }
    // The level has to match exactly: an error does not satisfy a search for a warning. The part
    // may stand anywhere, but within one line.
    bool Contains(platform::LogLevel level, const std::string& part) const {
        for (const auto& [lineLevel, line] : _sink->lines)
            if (lineLevel == level && line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    struct Sink : platform::ILogSink {
        std::vector<std::pair<platform::LogLevel, std::string>> lines;
        void Write(platform::LogLevel level, std::string_view line) override { lines.emplace_back(level, std::string(line)); }
    };
    std::shared_ptr<Sink> _sink;
};

// What the story published about its steps.
struct StepEvents {
    // Appended in the order of the messages and not cleared by NewStory or Restart, so ids of an
    // earlier run remain.
    std::vector<std::string> started;   // step ids
    std::vector<std::string> completed; // step ids
};

// Members are destroyed in reverse order, so loop and broker stand first: services below are given
// pointers to them and must go before they do.
struct StepsWorld {
    platform::FrameLoop loop;
    rx::MessageBroker broker;
    std::shared_ptr<OpenGate> gate = std::make_shared<OpenGate>();
    std::shared_ptr<Scenes> scenes = std::make_shared<Scenes>();
    std::shared_ptr<Saves> saves = std::make_shared<Saves>();
    std::shared_ptr<Chapters> chapters = std::make_shared<Chapters>();
    std::shared_ptr<Flow::Events::GameEventsOrchestrator> queue = std::make_shared<Flow::Events::GameEventsOrchestrator>(&loop);
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::shared_ptr<Rewards::CurrencyService> currency = std::make_shared<Rewards::CurrencyService>(&loop, &broker);
    std::shared_ptr<Flask> flask = std::make_shared<Flask>();
    std::shared_ptr<Inventory> inventory = std::make_shared<Inventory>();
    std::shared_ptr<Orders> orders = std::make_shared<Orders>();
    std::shared_ptr<Panel> panel = std::make_shared<Panel>();
    std::shared_ptr<Orchardy::Scripts::Orders::OrderServiceFacade> ordersFacade =
        std::make_shared<Orchardy::Scripts::Orders::OrderServiceFacade>();
    std::shared_ptr<Orchardy::Scripts::Orders::HintService> hints =
        std::make_shared<Orchardy::Scripts::Orders::HintService>(nullptr, nullptr, std::vector<std::type_index>{}, &loop);
    std::shared_ptr<Grants> grants = std::make_shared<Grants>();
    std::shared_ptr<Familiar> familiar = std::make_shared<Familiar>();
    std::shared_ptr<RewardsSwitch> rewardsSwitch = std::make_shared<RewardsSwitch>();
    std::shared_ptr<Ruvara> ruvara = std::make_shared<Ruvara>();
    std::shared_ptr<LoginRewards> loginRewards = std::make_shared<LoginRewards>();
    std::shared_ptr<SeasonPass> seasonPass = std::make_shared<SeasonPass>();
    std::shared_ptr<Core::UiVisibilityBlockerService> hud = std::make_shared<Core::UiVisibilityBlockerService>();
    std::map<std::string, Story::Messenger::StoryMessengerScenario> scenarios;
    // The lookup runs when a scenario is asked for, so one may be added after the world is built.
    // The pointer it returns stays valid while others are added, as map entries do not move.
    std::shared_ptr<Story::Messenger::StoryMessengerService> messenger =
        std::make_shared<Story::Messenger::StoryMessengerService>([this](const std::string& id) {
            auto it = scenarios.find(id);
            return it == scenarios.end() ? nullptr : &it->second;
        });
    di::Container container;
    std::shared_ptr<Story::StepControllers::StepControllerFactory> factory;
    std::shared_ptr<Story::StoryService> story;
    StepEvents events;
    // Last in the list, so it is destroyed first, while events, which its handlers write to, still
    // exists.
    rx::CompositeDisposable subscriptions;

    // `withOptional` false leaves out the services of features that may be absent.
    explicit StepsWorld(bool withOptional = true) {
        using namespace Orchardy::Scripts;
        // The casts choose the type a service is bound under. Steps ask for the interface, and
        // without the cast the pointer would carry the fake's own type.
        container.BindInstance(std::static_pointer_cast<Core::Input::IInteractionBlockerService>(gate));
        container.BindInstance(std::static_pointer_cast<Orchardy::Scripts::Progress::IPlayerProgressService>(progress));
        container.BindInstance(std::static_pointer_cast<Rewards::ICurrencyService>(currency));
        container.BindInstance(std::static_pointer_cast<MergeScreen::Tools::IFlaskTool>(flask));
        container.BindInstance(std::static_pointer_cast<MergeScreen::Tools::IPlayerInventoryService>(inventory));
        container.BindInstance(std::static_pointer_cast<MergeScreen::Tools::IPotSelector>(inventory));
        container.BindInstance(std::static_pointer_cast<Orchardy::Scripts::Orders::IOrdersService>(orders));
        container.BindInstance(std::static_pointer_cast<Orchardy::Scripts::Orders::IOrdersPanelView>(panel));
        container.BindInstance(ordersFacade);
        container.BindInstance(hints);
        container.BindInstance(std::static_pointer_cast<Rewards::IGrantRewardService>(grants));
        container.BindInstance(std::static_pointer_cast<Core::Scenes::ISceneService>(scenes));
        container.BindInstance(std::static_pointer_cast<Core::IUiVisibilityBlockerService>(hud));
        // story is still null here. Binding the forwarding object instead lets the container be
        // filled once and still reach each later service.
        container.BindInstance(std::static_pointer_cast<Story::IStoryService>(std::make_shared<CurrentStory>(story)));
        container.BindInstance(std::static_pointer_cast<Quests::ILoginRewardsService>(loginRewards));
        // The familiar quest is always bound in the game.
        container.BindInstance(std::static_pointer_cast<Quests::IFamiliarQuestService>(familiar));
        if (withOptional) {
            container.BindInstance(std::static_pointer_cast<MergeField::IItemProgressRewardsDisabler>(rewardsSwitch));
            container.BindInstance(std::static_pointer_cast<Events::Ruvara::IRuvaraSpecialEvent>(ruvara));
            container.BindInstance(std::static_pointer_cast<Events::SeasonPass::ISeasonPassSpecialEvent>(seasonPass));
            container.BindInstance(std::static_pointer_cast<Story::Messenger::IStoryMessengerService>(messenger));
        }
        container.Start(loop);
        // The story's step kinds are added to the known ones before the registry is moved into the
        // factory; after that move this local can no longer be used to register more.
        auto registry = Story::StepControllers::StepControllerRegistry::WithKnownKinds();
        Story::StepControllers::RegisterStoryStepControllers(registry);
        factory = std::make_shared<Story::StepControllers::StepControllerFactory>(container, std::move(registry));
        currency->Initialize();
        queue->Initialize();
        queue->Enable();
        // Both subscriptions are made before NewStory, so no step message of the first service is
        // missed.
        subscriptions.Add(broker.Receive<Analytics::AnalyticMessages::Global::StoryStepStartedAnalyticMessage>().Subscribe(
            [this](const auto& m) { events.started.push_back(m.stepId.value_or("")); }));
        subscriptions.Add(broker.Receive<Analytics::AnalyticMessages::Global::StoryStepCompletedAnalyticMessage>().Subscribe(
            [this](const auto& m) { events.completed.push_back(m.stepId.value_or("")); }));
        // Stays last because it passes on the factory and the queue. The chapter store is still
        // empty at this point, and Load fills it later through the same shared object.
        NewStory();
    }
    ~StepsWorld() {
        // The story goes first, while the queue and the services its steps may still use are
        // alive.
        if (story) story->Dispose();
        queue->Dispose();
        currency->Dispose();
        hints->Dispose();
    }

    // The chapters of a chapter file, as "StoryConfig" is written.
    void Load(const std::string& chaptersJson) {
        // The given text lands inside the array, so several chapters are separated by commas.
        // Through LoadSteps a single plain step arrives as {"name": "c", "text": [{"type":
        // "BaseStep"}]}.
        Story::StoryConfigRepository repository(std::make_unique<OneFile>(R"({"storyChaptersJsons": [)" + chaptersJson + "]}"),
                                                Story::StepTypeRegistry::WithKnownKinds());
        repository.Load("StoryConfig");
        // Copied out because the repository ends with this call. An id already present is replaced
        // and others stay, so a test can load more than once.
        for (const auto& [id, chapter] : repository.storyChapters()) chapters->chapters[id] = chapter;
    }
    // One chapter "c" of the given steps (a JSON array's elements).
    void LoadSteps(const std::string& steps) { Load(R"({"name": "c", "text": [)" + steps + "]}"); }

    // A fresh service, as after an app start; `record` is what the last run saved.
    // Restart() runs it from the last record.
    void NewStory(std::optional<Story::StoryServiceSave> record = std::nullopt) {
        // The old service is shut down before the new one takes over the same queue, saves and
        // broker, so the two do not run side by side.
        if (story) story->Dispose();
        story = std::make_shared<Story::StoryService>(chapters, factory, scenes, queue, saves, &broker);
        if (record) story->LoadSave(*record, 1);
    }
    // A new save that promises the chapters in order; runs the story.
    void Run(std::vector<std::string> promised = {"c"}) {
        // The record holds nothing but the promised ids, so no progress from an earlier run is
        // carried in.
        Story::StoryServiceSave record;
        record.promisedChapters = std::move(promised);
        story->LoadSave(record, 1);
        RunStory();
    }
    // As the gameplay start does: the other events wait until the story is ready.
    void RunStory() {
        story->Run([this] { queue->HandlePreInitEvents(); });
        // Gives work put off to the loop its first turn. Tests rely on it: a step that has nothing
        // to wait for has completed when Run returns.
        Frame();
    }
    void Restart() {
        // Followed by RunStory and not Run, because Run would load a new record over the saved
        // one.
        NewStory(saves->last);
        RunStory();
    }
    // Seconds counts 60 of these to a second and rounds to the nearest: 0.51 s is 30.6 frames,
    // plus 0.5 makes 31.1, cut to 31.
    void Frame(int n = 1) { loop.Step(n); }
    // Enough frames for `seconds` of frame time.
    void Seconds(double seconds) { Frame(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Ids join the chapter's name and the step's zero-based position, as in "c_0". An id stays
    // once published, so false means no run so far has ended that step.
    bool Completed(const std::string& stepId) const {
        return std::find(events.completed.begin(), events.completed.end(), stepId) != events.completed.end();
    }
    // When this is true and Completed is still false, the step has begun and is waiting for
    // something.
    bool Started(const std::string& stepId) const {
        return std::find(events.started.begin(), events.started.end(), stepId) != events.started.end();
    }
};

} // namespace stepstest
