/*
 * Declares the object that drives a hat trick run and shows it to the UI through read-only
 * reactive properties and a few commands. The saved record is the source of truth, and
 * PublishState copies it into the properties. Services in Dependencies stay for the object's whole
 * life, while the field and order services come and go with BindMergeScreen and UnbindMergeScreen.
 * The coroutines are static and receive a raw pointer together with a weak token, so they can tell
 * after a suspension whether the object still exists.
 */
#pragma once
#include "events/calendar_run/CalendarEvent.h"
#include "events/hat_trick/IHatTrickSpecialEvent.h"

#include "core/time/TimerV2.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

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
class IWindowService;
class ViewRegistry;
struct WindowData;
namespace Input {
class IInteractionBlockerService;
}
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::MergeField {
class FieldItem;
}
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::Orders {
class IOrderRewardsPresentationTracker;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::UI {
class BadgeService;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
class IRewardService;
struct RewardData;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Events::HatTrick {

// The scheduled hat trick: a calendar run waits (Pending) until its window
// flow runs on the merge screen, then five stages run against their
// deadlines, each an external order delivered from the field; the fifth pays
// the grand prize. One record, "HatTrickSpecialEvent".
class HatTrickSpecialEvent final : public IHatTrickSpecialEvent,
                                   public CalendarEvent<HatTrickSpecialEvent, HatTrickRunData> {
public:
    // Doubles as the name in analytics and as the prefix of the external order's name, so changing
    // it changes both.
    static constexpr const char* FEATURE_NAME = "HatTrickSpecialEvent";
    static constexpr const char* ENABLED_KEY = "hat_trick_special_event_enabled";
    static constexpr const char* MIN_LEVEL_KEY = "hat_trick_special_event_min_level";
    static constexpr int64_t DEFAULT_MIN_LEVEL = 12;
    static constexpr CalendarEventSwitch SWITCH{ENABLED_KEY, MIN_LEVEL_KEY, DEFAULT_MIN_LEVEL};
    // Upper bound on waiting for earlier reward animations before a window flow goes on.
    static constexpr int REWARD_PRESENTATION_TIMEOUT_SECONDS = 15;
    // Names this event as the source of the input block; disabling and enabling must use the same
    // name.
    static constexpr const char* CLAIM_INPUT_SOURCE = "HatTrickClaim";
    static constexpr const char* ORDER_WIDGET_ADDRESS = "HatTrickWidget";
    static constexpr int ORDER_WIDGET_PRIORITY = 950;

    // Many of these may be null, and the code then skips the step they serve: no save service
    // means no saving, no orchestrator means no windows.
    struct Dependencies {
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        std::shared_ptr<Core::ILoading> staticData;
        // Whether the item tables hold an id; none: every id is known.
        std::function<bool(const std::string&)> isKnownItem;
        std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
        std::shared_ptr<Rewards::IRewardService> rewardService;
        // Used for both kinds of save: this record alone, or everything when a reward is granted.
        std::shared_ptr<Core::ISaveService> saveService;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> gameEventsOrchestrator;
        std::shared_ptr<Core::IWindowService> windowService;
        std::shared_ptr<Rewards::ICurrencyService> currencyService;
        // Holds back non-UI input while claimed items fly, so the field is not played on during a
        // claim.
        std::shared_ptr<Core::Input::IInteractionBlockerService> inputBlocker;
        std::shared_ptr<Orders::IOrderRewardsPresentationTracker> presentationTracker;
        // Which windows this build has; none: ask the window service.
        std::shared_ptr<const Core::ViewRegistry> views;
        // Shows the stage card among the order panel's widgets; none: no card.
        std::shared_ptr<UI::BadgeService> badges;
        // Defines the grand prize container; none: the reward tables' broker.
        std::function<std::optional<Rewards::RewardData>(const std::string&, const std::vector<Rewards::RewardData>&)> defineContainer;
        // Flies a claimed item off the field and calls back on arrival; none: the field service's own flight.
        std::function<void(std::shared_ptr<MergeField::FieldItem>, platform::Rect, std::function<void()>)> collectItem;
        // Required: the constructor throws when it is null. Held as a raw pointer, so the broker
        // has to outlive this object.
        rx::MessageBroker* broker = nullptr;
        platform::FrameLoop* loop = nullptr;
    };

    explicit HatTrickSpecialEvent(Dependencies dependencies);
    ~HatTrickSpecialEvent() override;

    void Dispose() override;

    void TryActivate(const Flow::Calendar::CalendarEventData* eventData) override;

    // Returns a copy, and does so even when no run is recorded; the state None tells the two cases
    // apart.
    std::optional<HatTrickRunData> GetSave() override { return _save; }
    void LoadSave(const HatTrickRunData& save, int saveVersion) override;
    void LoadDefaults() override;
    const HatTrickRunData& saveData() const { return _save; }
    HatTrickBalance& balance() { return _balance; }
    bool isEndFlowRunning() const { return _isEndFlowRunning; }

    // IHatTrickSpecialEvent
    const rx::IReadOnlyReactiveProperty<bool>& isEventActiveRx() const override { return _isEventActiveRx; }
    const rx::IReadOnlyReactiveProperty<EHatTrickRunState>& stateRx() const override { return _stateRx; }
    const rx::IReadOnlyReactiveProperty<int>& stageIndexRx() const override { return _stageIndexRx; }
    Core::ITimer& stageTimer() override { return _stageTimer; }
    const HatTrickConfigBalanceData* config() override;
    const HatTrickStageBalanceData* currentStage() override;
    bool isActivationShown() const override { return _save.isActivationShown; }
    const rx::IReadOnlyReactiveProperty<std::shared_ptr<Orders::OrderData>>& stageOrderRx() const override { return _stageOrderRx; }
    rx::Observable<Orders::CollectOrderRewardHelperData> stageClaimedRx() const override;
    const rx::IReadOnlyReactiveProperty<bool>& isStageReadyRx() const override { return _isStageReadyRx; }
    void MarkActivationShown() override;
    void ClaimStage(platform::Rect flightTarget) override;
    bool isStageTransitionPending() const override { return _save.isStageTransitionPending; }
    bool isGrandPrizePending() const override;
    void MarkStageTransitionShown() override;
    std::shared_ptr<Rewards::IRewardPromise> ClaimGrandPrize() override;
    void ShowWindowEnqueue(const std::string& source) override;
    void BindMergeScreen(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                         std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService,
                         std::shared_ptr<Orders::IOrdersService> ordersService) override;
    void UnbindMergeScreen() override;

    // A claim's items reach the widget: the field's collect flight calls this for each.
    void OnClaimedItemArrived(const MergeField::IMergeFieldService* claimedOn);
    // Matches and readiness again, for a field changed outside the streams.
    void RefreshStageItems();

private:
    void Save(Core::ESaveLoadReason reason);
    void Publish(const auto& message);
    std::optional<Rewards::RewardData> DefineGrandPrize();

    static task::Task<void> Decide(HatTrickSpecialEvent* self, std::weak_ptr<bool> alive,
                                   std::optional<Flow::Calendar::CalendarEventData> eventData);
    // False when the config or one of its items is unknown; the record is then unchanged.
    bool Begin(const Flow::Calendar::CalendarEventData& eventData);
    void Resume(const Flow::Calendar::CalendarEventData* eventData, bool isDeferred, Core::DateTime now);
    void PublishState();
    // Takes the moment from the caller so that the timer and the deadline just written or checked
    // rest on the same clock reading.
    void SetupStageTimer(Core::DateTime now);
    void StopStageTimer();
    void HandleStageExpiry();
    void CloseRun(Core::DateTime now);
    void Abandon(Core::DateTime now);
    void SettleFinishedRun(Core::DateTime now);
    void TryPendingRun();
    void EnqueueEndFlow();

    // Stage order
    void RemoveStageOrder();
    void SyncStageOrder();
    void EndClaim();
    void CompleteStage();

    static task::Task<void> WaitForPresentations(HatTrickSpecialEvent* self);
    static task::Task<bool> OpenAndWaitClosed(HatTrickSpecialEvent* self, std::type_index type, std::shared_ptr<Core::WindowData> data,
                                              std::string source);
    static task::Task<void> WindowFlow(HatTrickSpecialEvent* self, std::weak_ptr<bool> alive, std::string source);
    static task::Task<void> EndFlow(HatTrickSpecialEvent* self, std::weak_ptr<bool> alive);

    // Must stay ahead of _balance and _stageTimer, which are constructed from its members.
    Dependencies _d;
    HatTrickBalance _balance;
    // Changed in memory first and written out by Save, so code that alters it has to publish and
    // save as well.
    HatTrickRunData _save;

    // True only for a Running run that has been published; currentStage() depends on it.
    rx::ReactiveProperty<bool> _isEventActiveRx{false};
    rx::ReactiveProperty<EHatTrickRunState> _stateRx{EHatTrickRunState::None};
    rx::ReactiveProperty<int> _stageIndexRx{0};
    // Null whenever there is no live stage or no orders service to create an order with.
    rx::ReactiveProperty<std::shared_ptr<Orders::OrderData>> _stageOrderRx{nullptr};
    // True when the field holds everything the current stage asks for and no claim is under way.
    rx::ReactiveProperty<bool> _isStageReadyRx{false};
    // Carries the rewards of a delivered stage. Whether it has observers decides who pays them
    // out.
    rx::Subject<Orders::CollectOrderRewardHelperData> _stageClaimed;
    Core::TimerV2 _stageTimer;
    rx::Disposable _timerEndSubscription;
    // Guards the timer callback: set when a stage timer is started and cleared by its end, by a
    // stop or by Dispose.
    bool _isTimerArmed = false;

    // Covers the time in the queue as well as the flow itself, so at most one end flow exists at a
    // time.
    bool _isEndFlowRunning = false;
    // Set when a window flow ran with no orders service; the next bind queues the window again.
    bool _isWindowOwed = false;

    std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> _mergeFieldState;
    std::shared_ptr<MergeField::IMergeFieldService> _mergeFieldService;
    std::shared_ptr<Orders::IOrdersService> _ordersService;
    // Ends with the merge screen binding, unlike _badges, which lasts until Dispose.
    rx::CompositeDisposable _mergeScreenSubscriptions;
    rx::CompositeDisposable _badges;
    // True once the field streams are subscribed for the present binding; reset whenever those
    // subscriptions are cleared for a new one.
    bool _isFieldWatched = false;
    // The stage index that _stageOrderRx was made for, or -1 without an order. A difference from
    // the saved index means the order is out of date.
    int _stageOrderStageIndex = -1;
    bool _isClaiming = false;
    // Items of the current claim still on their way; meaningful only while _isClaiming is true.
    int _itemsInFlight = 0;
    // Compared by address to recognise stale arrivals and never dereferenced, so it does not need
    // to own the service.
    const MergeField::IMergeFieldService* _claimedOn = nullptr;
    // The sole strong reference. Queued flows hold weak ones, which expire when this object is
    // destroyed.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Events::HatTrick
