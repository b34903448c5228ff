/*
 * Holds a season's state and declares how the rest of the game reaches it. The calendar enters
 * through TryActivate and the save system through LoadSave, LoadDefaults and GetSave, while views
 * read the reactive properties and call the ISeasonPassSpecialEvent overrides. What has to survive
 * a restart belongs in _save; the reactive properties, timers, toasts and payout flags are working
 * state beside it. Longer work runs in static coroutines, most of which get the object as a plain
 * pointer together with a weak handle to _alive. The merge screen is bound and unbound on its own,
 * apart from the season's start and end.
 */
#pragma once
#include "events/calendar_run/CalendarEvent.h"
#include "events/calendar_run/CalendarRunTimers.h"
#include "events/season_pass/ISeasonPassSpecialEvent.h"
#include "events/season_pass/SeasonPassBalance.h"
#include "events/season_pass/SeasonPassSaveData.h"

#include "core/time/TimerV2.h"
#include "merge_field/commands/CellPair.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace rx {
class MessageBroker;
}
namespace platform {
class FrameLoop;
}
namespace Orchardy::Scripts::Core {
class ILoading;
class IRemoteConfigService;
class ISaveService;
class IToastService;
class IWindowService;
class ViewRegistry;
struct WindowData;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
class IRewardService;
} // namespace Orchardy::Scripts::Rewards
namespace Orchardy::Scripts::Shop {
class IPurchaseService;
}
namespace Orchardy::Scripts::UI {
class BadgeService;
}
namespace Orchardy::Scripts::Story {
class IStoryService;
}

namespace Orchardy::Scripts::Events::SeasonPass {

// The season pass: the calendar hands it its runs; each accepted run is a
// season of task points on a track of free and premium rewards, with two paid
// upgrades and an end flow that pays what the player owns. One record,
// "SeasonPassSpecialEvent", saved after every change.
class SeasonPassSpecialEvent final : public ISeasonPassSpecialEvent,
                                     public CalendarEvent<SeasonPassSpecialEvent, SeasonPassSaveData> {
public:
    // Reads the same as PURCHASE_PLACEMENT and as the record's name, but the constants are
    // independent: changing one leaves the other as it was.
    static constexpr const char* FEATURE_NAME = "SeasonPassSpecialEvent";
    static constexpr const char* CONFIG_ID = "season_pass_config_base";
    static constexpr const char* ENABLED_KEY = "season_pass_special_event_enabled";
    static constexpr const char* MIN_LEVEL_KEY = "season_pass_special_event_min_level";
    static constexpr int64_t DEFAULT_MIN_LEVEL = 10;
    // Bundles the two remote keys with the level that serves as the default, so the calendar base
    // can be given one value instead of three.
    static constexpr CalendarEventSwitch SWITCH{ENABLED_KEY, MIN_LEVEL_KEY, DEFAULT_MIN_LEVEL};
    static constexpr const char* PURCHASE_PLACEMENT = "SeasonPassSpecialEvent";
    static constexpr const char* BADGE_ADDRESS = "SeasonPassBadge";
    static constexpr int BADGE_PRIORITY = 940;
    static constexpr const char* WIDGET_ADDRESS = "SeasonPassWidget";
    static constexpr int WIDGET_PRIORITY = 1000;

    // The shared pointers keep their services alive as long as the copy in _d exists. The broker
    // and the loop are plain pointers, null by default and not owned here, so whoever fills them
    // in must keep them alive longer than the event.
    struct Dependencies {
        std::shared_ptr<Core::ILoading> staticData;
        std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
        std::shared_ptr<Rewards::IRewardService> rewardService;
        std::shared_ptr<Core::ISaveService> saveService;
        std::shared_ptr<Core::IToastService> toastService;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> gameEventsOrchestrator;
        std::shared_ptr<Core::IWindowService> windowService;
        std::shared_ptr<Shop::IPurchaseService> purchaseService;
        std::shared_ptr<Rewards::ICurrencyService> currencyService;
        std::shared_ptr<Story::IStoryService> storyService;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        // Which windows and toast views this build has; none: ask the window service.
        std::shared_ptr<const Core::ViewRegistry> views;
        // The tower badge and the order-panel widget show while a season runs.
        std::shared_ptr<UI::BadgeService> badges;
        rx::MessageBroker* broker = nullptr;
        platform::FrameLoop* loop = nullptr;
    };

    explicit SeasonPassSpecialEvent(Dependencies dependencies);
    ~SeasonPassSpecialEvent() override;

    void Dispose() override;

    // Calendar
    void TryActivate(const Flow::Calendar::CalendarEventData* eventData) override;

    // Record
    std::optional<SeasonPassSaveData> GetSave() override { return _save; }
    void LoadSave(const SeasonPassSaveData& save, int saveVersion) override;
    void LoadDefaults() override;
    // Refers to the live record, so its contents change as the season moves on; GetSave hands out
    // a copy instead.
    const SeasonPassSaveData& saveData() const { return _save; }
    std::optional<Flow::Calendar::SavedRun> savedRun() const;
    bool isEndFlowRunning() const { return _isEndFlowRunning; }

    // Season
    const rx::IReadOnlyReactiveProperty<bool>& isEventActiveRx() const override { return _isEventActiveRx; }
    const rx::IReadOnlyReactiveProperty<ESeasonPassState>& stateRx() const override { return _stateRx; }
    const rx::IReadOnlyReactiveProperty<int>& pointsRx() const override { return _pointsRx; }
    const rx::IReadOnlyReactiveProperty<int>& levelRx() const override { return _levelRx; }
    // A pointer, so that it can be absent: SeasonPassBadge::SetupTimer tests it for null before
    // subscribing. The daily timer below is a plain member and is returned by reference, so it
    // needs no such test.
    Core::ITimer* timer() override { return _runTimer.get(); }
    Core::ITimer& dailyResetTimer() override { return _dailyTimer; }
    const SeasonPassConfigRepository& config() override { return _balance.config(); }
    double timeUntilSeasonEnd() const;
    int daysLeftInSeason() const;

    // Points, levels, claims
    void AddPoints(int basePoints) override;
    // Only works out a number and, being const, leaves the track alone; AddPoints is the call that
    // changes it. Both take points before the multiplier.
    int EvaluateGrantedPoints(int basePoints) const override;
    int pendingBasePoints() const override;
    int pendingGrantedPoints() const override;
    int lastRegularLevelPoints() override;
    double deluxePointsMultiplier() const override;
    bool IsTrackUnlocked(ESeasonPassTrack track) const override;
    bool IsRewardClaimed(int level, ESeasonPassTrack track) const override;
    bool CanClaimReward(int level, ESeasonPassTrack track) override;
    RewardPromises ClaimReward(int level, ESeasonPassTrack track) override;
    bool isEndlessUnlocked() override;
    const SeasonPassEndlessLevelConfig& currentEndlessLevel() override;
    int endlessCycleProgress() override;
    bool isEndlessClaimable() override;
    bool isRegularTrackComplete() override;
    // The same answer as isEndlessUnlocked under a second name, so a change to that rule reaches
    // both.
    bool isEndlessProgression() override { return isEndlessUnlocked(); }
    RewardPromises ClaimEndlessReward() override;
    const rx::IReadOnlyReactiveProperty<int>& unclaimedRewardsCountRx() const override { return _unclaimedRewardsCountRx; }
    // Works from the total it is given, not from pointsRx, so it can also be asked about a total
    // the player has not reached.
    int EvaluateLevel(int points);
    int EvaluateClaimableEndlessCount();

    // Tasks
    std::vector<SeasonPassTaskState> dailyTasks() override;
    SeasonPassTaskState repeatableTask() override;
    // Fills taskConfig only as a side result; the return value says whether there is a locked
    // bonus task to show. SeasonPassBonusTaskPreviewView draws that locked state, and
    // TryGetActiveBonusTask is the counterpart for an open one.
    bool TryGetLockedBonusTask(SeasonPassTaskConfig& taskConfig) override;
    // Refers to the list inside the record. Copy it before calling anything that may change the
    // pending tasks, or the reference shows the changed list.
    const std::vector<SeasonPassPendingTask>& pendingTasks() const override { return _save.pendingTasks; }
    const rx::IReadOnlyReactiveProperty<int>& pendingTasksCountRx() const override { return _pendingTasksCountRx; }
    // Carries no data, only the news that something moved. dailyTasks and repeatableTask return
    // copies, so a view has to ask for them again after each signal.
    rx::Observable<rx::Unit> onTaskProgressChangedRx() const override { return _onTaskProgressChangedRx.AsObservable(); }
    void ReportProgress(ESeasonPassTaskType type, int value) override;
    bool isTasksCompletedPending() const override { return !_save.pendingTasks.empty(); }
    void ApplyPendingTasks(bool applyMultiplier) override;

    // Purchases
    bool isStatePayoutPending() const override { return _isStatePayoutPending; }
    // Returns the stored state whether or not a payout waits. Free is also the initial value, so
    // check isStatePayoutPending first to tell a real payout from none.
    ESeasonPassState statePayoutState() const override { return _statePayoutState; }
    int statePayoutDeluxePoints() override;
    void ConsumeStatePayout() override;
    int deluxePurchasePoints() override;
    bool canBuyVip() const override;
    bool canBuyDeluxe() const override;
    std::string GetOfferPrice(ESeasonPassState targetState) override;
    std::vector<Rewards::RewardData> GetOfferRewards(ESeasonPassState targetState) override;
    // The strings are taken by value because a coroutine keeps its parameters in its own frame;
    // references could dangle once the purchase is suspended and the caller has moved on.
    task::Task<bool> TryPurchase(ESeasonPassState targetState, std::string placement, std::string windowName,
                                 std::string openSource) override;
    RewardPromises TakeStatePayoutRewards() override;
    const std::vector<Rewards::RewardData>& endFlowRewards() const { return _endFlowRewards; }
    SeasonPassBalance& balance() { return _balance; }

    // Windows and the merge screen
    void ShowWindowEnqueue(const std::string& source) override;
    task::Task<void> ShowMainWindowDirect(const std::string& source) override;
    void BindMergeScreen(std::shared_ptr<Orders::IOrdersService> ordersService,
                         std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService) override;
    void UnbindMergeScreen() override;
    // What BindMergeScreen subscribes to: completed order ids and merges.
    void BindMergeScreenStreams(rx::Observable<int32_t> completedOrders, rx::Observable<MergeField::CellPair> merges);

private:
    // Holds what a SeasonPassTaskToast is built from, in the same order. With a goal of 10,
    // progress at 7 and a report of 5, startProgress is 7, the value before the report.
    struct CompletedTaskToast {
        SeasonPassPendingTask task;
        int32_t grantedPoints = 0;
        int32_t startProgress = 0;
    };

    // Reads the same property the views subscribe to, so the logic here and the badge cannot
    // disagree on whether a season runs.
    bool isSeasonActive() const { return _isEventActiveRx.Value(); }
    void Save();
    // The auto parameter makes this a template, so it can be used only where its body is visible;
    // a call from another source file would fail to link.
    void Publish(const auto& message);

    // Run
    static task::Task<void> Decide(SeasonPassSpecialEvent* self, std::weak_ptr<bool> alive,
                                   std::optional<Flow::Calendar::CalendarEventData> eventData);
    bool Begin(const Flow::Calendar::CalendarEventData& eventData);
    void StartRun(const std::string& eventId, Core::DateTime endDate, bool isCheat);
    void Resume(const Flow::Calendar::CalendarEventData* eventData, bool isDeferred);
    void RunSeason();
    void ResetProgress();

    // Points
    void AddGrantedPoints(int grantedPoints, const std::string& analyticSource);
    void UpdateLevel(const std::string& analyticSource);
    bool IsRewardEarned(int level, ESeasonPassTrack track);
    void UpdateUnclaimedRewardsCount();
    const SeasonPassLevelConfig* TryGetLevelConfig(int level);
    static const std::vector<Rewards::RewardData>& GetTrackRewards(const SeasonPassLevelConfig& level, ESeasonPassTrack track);
    // Gives the track's own list by reference, so adding a level to it changes the stored claims.
    // Free and premium claims are kept per track, so one level can be claimed on one and still be
    // open on the other.
    std::vector<int32_t>& GetClaimedLevels(ESeasonPassTrack track);
    // Needed by const methods such as IsRewardClaimed, which cannot call the overload above.
    const std::vector<int32_t>& GetClaimedLevels(ESeasonPassTrack track) const;
    RewardPromises RegisterRewards(const std::vector<Rewards::RewardData>& rewards);
    int EndlessPointsAvailable();

    // Tasks
    void RefreshDailyTasks(Core::DateTime utcNow);
    void AlignDailyLists(size_t count);
    void SetupDailyTimer();
    void SetupTaskSubscriptions();
    void SetupMergeScreenSubscriptions();
    bool AreAllRegularDailyTasksCompleted();
    bool TryGetActiveBonusTask(SeasonPassTaskState& state);
    void CompleteTask(const SeasonPassTaskConfig& config, int32_t startProgress, bool isRepeatable);
    void ShowCompletionToasts();
    bool ConsumePendingTasks(bool applyMultiplier);

    // Purchases
    const SeasonPassOfferBalanceData* EvaluateOffer(ESeasonPassState targetState);
    bool IsPurchaseAllowed(ESeasonPassState targetState) const;
    void RegisterStatePayoutRewards(const std::vector<Rewards::RewardData>& rewards);
    void GrantRewardsStandalone(const std::vector<Rewards::RewardData>& rewards);
    bool HandleLateDelivery(const SeasonPassOfferBalanceData& offer);
    static task::Task<bool> Purchase(SeasonPassSpecialEvent* self, std::weak_ptr<bool> alive, ESeasonPassState targetState,
                                     std::string placement, std::string windowName, std::string openSource);

    // End
    void CloseRun();
    void HandleSeasonExpired();
    static task::Task<void> RunEndFlow(SeasonPassSpecialEvent* self, std::weak_ptr<bool> alive);
    static task::Task<void> GrantOwnedRewards(SeasonPassSpecialEvent* self, std::weak_ptr<bool> alive);
    std::vector<Rewards::RewardData> CollectLockedPaidRewards();
    bool TryBeginPending();

    // Windows
    bool CanPresent(std::type_index viewKey, bool isWindow) const;
    // std::function needs a copyable callable, so an activator cannot capture a move-only value.
    // It may run well after this call returns, so whatever it captures must still be valid by
    // then.
    void EnqueueWindowEvent(std::function<task::Task<void>()> activator);
    static task::Task<void> ShowWindowFlow(SeasonPassSpecialEvent* self, std::weak_ptr<bool> alive, std::string source);
    // Opens the window and waits for its close; false, logged, when the
    // window cannot open in this build or its open fails.
    static task::Task<bool> OpenAndWaitClosed(SeasonPassSpecialEvent* self, std::type_index windowType,
                                              std::shared_ptr<Core::WindowData> data, std::string source);

    // Has to stay above _runTimer. Members are initialised in the order of declaration, and the
    // timer's initialiser reads _d.loop; declared the other way round, it would read a pointer
    // that is not set yet.
    Dependencies _d;
    SeasonPassBalance _balance;
    SeasonPassSaveData _save;

    // Starts false, so a badge that reads it before a run begins switches its node off.
    rx::ReactiveProperty<bool> _isEventActiveRx{false};
    rx::ReactiveProperty<ESeasonPassState> _stateRx{ESeasonPassState::Free};
    rx::ReactiveProperty<int> _pointsRx{0};
    rx::ReactiveProperty<int> _levelRx{0};
    rx::ReactiveProperty<int> _pendingTasksCountRx{0};
    rx::ReactiveProperty<int> _unclaimedRewardsCountRx{0};
    rx::Subject<rx::Unit> _onTaskProgressChangedRx;

    // The callback keeps a plain this. As a member the timer goes away with the object, and before
    // the record, the balance and _d, which are declared above it and so destroyed later.
    CalendarRunTimer _runTimer{_d.loop, [this] { HandleSeasonExpired(); }};
    Core::TimerV2 _dailyTimer;
    // Declared after _dailyTimer and therefore destroyed before it, so the handle is released
    // while the timer still exists.
    rx::Disposable _dailyTimerEnd;
    rx::CompositeDisposable _taskSubscriptions;
    rx::CompositeDisposable _mergeScreenSubscriptions;
    rx::CompositeDisposable _badges;

    std::shared_ptr<Orders::IOrdersService> _ordersService;
    std::shared_ptr<MergeField::IMergeFieldService> _mergeFieldService;
    // Empty until streams are handed in. Keeping the streams apart from _mergeScreenSubscriptions
    // lets the subscriptions be dropped and made again without binding the screen anew.
    std::optional<rx::Observable<int32_t>> _completedOrders;
    std::optional<rx::Observable<MergeField::CellPair>> _merges;

    std::vector<CompletedTaskToast> _toasts;
    std::vector<Rewards::RewardData> _endFlowRewards;
    // This and the two payout fields below are not part of _save, so the record that GetSave
    // returns does not carry them.
    RewardPromises _statePayoutPromises;
    bool _isStatePayoutPending = false;
    ESeasonPassState _statePayoutState = ESeasonPassState::Free;
    bool _isEndFlowRunning = false;
    // The daily timer's end handler acts only while armed, so a stop or a restart never runs a stale one.
    bool _isDailyTimerArmed = false;
    bool _isLoaded = false;
    std::shared_ptr<Shop::IRealMoneyDeliveryHandler> _deliveryHandler;
    // Owned here, while the coroutines get weak handles to it, so a handle that no longer locks
    // means that self must not be touched. As the last member it is destroyed first, which makes
    // the handles expire before any other member is gone. New members belong above it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Events::SeasonPass
