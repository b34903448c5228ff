/*
 * Declares an event that is at once the interface its windows, widget and merge screen use and a
 * calendar event whose record is a CrystalMineRunData. The plain getters read that record, _save,
 * while reactive properties beside it tell listeners about the running flag, the run state and the
 * claimed index. Services arrive together in one Dependencies struct, and the merge screen's
 * objects are bound and unbound separately because they come later and can go earlier. Window
 * flows are static coroutines that receive the event as a raw pointer, so its lifetime has to be
 * checked apart from that pointer.
 */
#pragma once
#include "events/calendar_run/CalendarEvent.h"
#include "events/crystal_mine/ICrystalMineSpecialEvent.h"

#include "core/time/TimerV2.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/Task.h"
#include "rewards/currency/CurrencyStorage.h"

#include <functional>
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
class IRemoteConfigService;
class ISaveService;
class IWindowService;
class ViewRegistry;
struct WindowData;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::MergeField {
class FieldItem;
class HexCell;
class MergeFieldConfig;
class MergeFieldService;
struct CellPair;
} // namespace Orchardy::Scripts::MergeField
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::Orders {
class IOrderRewardsPresentationTracker;
class OrderData;
} // namespace Orchardy::Scripts::Orders
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Rewards {
class IRewardService;
struct RewardData;
} // namespace Orchardy::Scripts::Rewards
namespace Orchardy::Scripts::Shop {
class IShopService;
struct SupplyOfferData;
} // namespace Orchardy::Scripts::Shop
namespace Orchardy::Scripts::UI {
class BadgeService;
}

namespace Orchardy::Scripts::Events::CrystalMine {

// The scheduled crystal mine: during a calendar run, merges, claimed orders,
// popped bubbles and gem-bought supplies pay mine currency that fills
// missions with cumulative targets; the main window claims what was reached
// as one reward container. The last claim completes the run, the end date
// fails it; an end window follows either way. One record, "CrystalMineSpecialEvent".
class CrystalMineSpecialEvent final : public ICrystalMineSpecialEvent,
                                      public CalendarEvent<CrystalMineSpecialEvent, CrystalMineRunData> {
public:
    static constexpr const char* FEATURE_NAME = "CrystalMineSpecialEvent";
    static constexpr const char* ENABLED_KEY = "crystal_mine_enabled";
    static constexpr const char* MIN_LEVEL_KEY = "crystal_mine_min_level";
    static constexpr int64_t DEFAULT_MIN_LEVEL = 12;
    // The three constants it takes must stay declared above it, because an in-class constexpr
    // initializer sees just the names that come before it.
    static constexpr CalendarEventSwitch SWITCH{ENABLED_KEY, MIN_LEVEL_KEY, DEFAULT_MIN_LEVEL};
    static constexpr const char* ORDER_WIDGET_ADDRESS = "CrystalMineWidget";
    static constexpr const char* CURRENCY_ID = "CrystalMineCurrency";
    static constexpr int WIDGET_PRIORITY = 975;
    static constexpr int REWARD_PRESENTATION_TIMEOUT_SECONDS = 15;
    // The purchase limits are in milliseconds, unlike the presentation timeout above: 1000 is one
    // second and 20000 is twenty, against a plain 15 for fifteen seconds. Convert before comparing
    // or swapping them.
    static constexpr int PURCHASE_REWARDS_CAPTURE_MS = 1000;
    static constexpr int PURCHASE_REWARDS_TIMEOUT_MS = 20000;

    struct Dependencies {
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
        std::shared_ptr<Rewards::IRewardService> rewardService;
        std::shared_ptr<Core::ISaveService> saveService;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> gameEventsOrchestrator;
        std::shared_ptr<Core::IWindowService> windowService;
        std::shared_ptr<UI::BadgeService> badges;
        std::shared_ptr<Shop::IShopService> shopService;
        std::shared_ptr<MergeField::MergeFieldConfig> mergeFieldConfig;
        std::shared_ptr<Orders::IOrderRewardsPresentationTracker> presentationTracker;
        // Which windows this build has; none: ask the window service.
        std::shared_ptr<const Core::ViewRegistry> views;
        // Defines a claim's container; none: the reward tables' broker.
        std::function<std::optional<Rewards::RewardData>(const std::string&, const std::vector<Rewards::RewardData>&)> defineContainer;
        // The broker and the loop are plain pointers beside shared ones: the event does not own
        // them, so they must outlive its use of them. Both are null unless the creator sets them.
        rx::MessageBroker* broker = nullptr;
        platform::FrameLoop* loop = nullptr;
    };

    explicit CrystalMineSpecialEvent(Dependencies dependencies);
    ~CrystalMineSpecialEvent() override;

    void Dispose() override;

    void TryActivate(const Flow::Calendar::CalendarEventData* eventData) override;

    // Always holds a value, a copy of the record even when no run is under way; saveData() instead
    // returns a reference that follows later changes.
    std::optional<CrystalMineRunData> GetSave() override { return _save; }
    void LoadSave(const CrystalMineRunData& save, int saveVersion) override;
    void LoadDefaults() override;
    const CrystalMineRunData& saveData() const { return _save; }
    bool isWindowQueued() const { return _isWindowQueued; }
    bool isWindowOwed() const { return _isWindowOwed; }

    // ICrystalMineSpecialEvent
    const rx::IReadOnlyReactiveProperty<bool>& isEventActiveRx() const override { return _isEventActiveRx; }
    const rx::IReadOnlyReactiveProperty<ECrystalMineRunState>& stateRx() const override { return _stateRx; }
    // Hands out the member itself, so a view set up on this timer must not use it after the event
    // is gone.
    Core::ITimer& timer() override { return _timer; }
    const CrystalMineConfigBalanceData* config() override;
    int32_t currency() const override { return _save.currency; }
    // Dereferences _storage without a check, as storage() does, so the storage must exist before
    // either is called. This amount is kept apart from _save.currency, which is why the two can
    // differ.
    const rx::IReadOnlyReactiveProperty<int32_t>& shownCurrencyRx() const override { return _storage->amountRx(); }
    // The main window starts its conveyor at this index, so it points at the first unclaimed
    // mission: 2 means that missions 0 and 1 are claimed and 2 is next.
    const rx::IReadOnlyReactiveProperty<int>& claimedMissionIndexRx() const override { return _claimedMissionIndexRx; }
    // The main window reads the range as half-open: from 2 and to 5 play missions 2, 3 and 4. It
    // looks at the outputs only when the result is true, and tests the promise for null before
    // granting it.
    bool TryClaim(int32_t& from, int32_t& to, std::shared_ptr<Rewards::IRewardPromise>& promise) override;
    void ShowWindowEnqueue(const std::string& source) override;
    void BindMergeScreen(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                         std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService,
                         std::shared_ptr<Orders::IOrdersService> ordersService) override;
    void UnbindMergeScreen() override;

    // The currency storage whose shown amount the flights raise.
    Rewards::CurrencyStorage& storage() { return *_storage; }
    // The number of missions newly reached; nothing outside a running run.
    int32_t Count(int32_t amount, ECrystalMineSource source);
    // Counts and, when missions were reached, queues the window.
    void Collect(int32_t amount, ECrystalMineSource source);
    void EnqueueWindow(const std::string& source);
    // Static with a weak flag, so that after a suspension the flow can find out whether the event
    // still exists before it touches self. The source is taken by value because a reference could
    // dangle once the caller has moved on.
    static task::Task<void> ShowWindowFlow(CrystalMineSpecialEvent* self, std::weak_ptr<bool> alive, std::string source);

    // The sources.
    void SyncSources();
    void AddOrderReward(const std::shared_ptr<Orders::OrderData>& order);
    void HandleCellItemsMerged(const MergeField::CellPair& cells);
    void HandleBubblePopped(const std::shared_ptr<MergeField::FieldItem>& item);
    void FlyFromCell(MergeField::HexCell* cell, int32_t amount, ECrystalMineSource source);
    void HandleSupplyPurchased(const Shop::SupplyOfferData& supply);

private:
    void Save(Core::ESaveLoadReason reason);
    // An abbreviated template: its body must be visible wherever it is called with a new message
    // type.
    void Publish(const auto& message);
    double timeLeftSeconds() const;
    std::optional<Rewards::RewardData> DefineClaimContainer();

    void Activate(const Flow::Calendar::CalendarEventData* run);
    // Takes the calendar entry by reference, whereas Activate and Resume take a pointer that may
    // be null; the entry must be known to exist before this call.
    void Begin(const Flow::Calendar::CalendarEventData& run);
    void StartRun(const std::string& eventId, const std::string& configId, Core::DateTime runEndDate, bool isCheat);
    void Resume(const Flow::Calendar::CalendarEventData* run, bool isDeferred, Core::DateTime now);
    void RunMissions();
    void PublishState();
    void SetupTimer();
    void StopTimer();
    void HandleExpired();
    void Expire();
    void ReportFinished();
    void CloseRun(Core::DateTime now);
    void SettleFinishedRun(Core::DateTime now);
    void AbandonRun(Core::DateTime now);
    void TryBeginPending();

    // This flow and the next two get self but no alive flag, so they cannot tell by themselves
    // that the event has gone; the caller has to cover its lifetime while they run.
    static task::Task<void> WaitForRewardPresentations(CrystalMineSpecialEvent* self);
    static task::Task<void> ShowMainWindow(CrystalMineSpecialEvent* self, std::string source);
    // The window is picked at run time by its type index and its data travels as the base
    // WindowData, so type and data must be passed as a matching pair.
    static task::Task<bool> OpenAndWaitClosed(CrystalMineSpecialEvent* self, std::type_index type,
                                              std::shared_ptr<Core::WindowData> data, std::string source);
    static task::Task<void> ShowWindowAfterPurchaseRewards(CrystalMineSpecialEvent* self, std::weak_ptr<bool> alive);

    Dependencies _d;
    CrystalMineBalance _balance;
    CrystalMineRunData _save;

    rx::ReactiveProperty<bool> _isEventActiveRx{false};
    rx::ReactiveProperty<ECrystalMineRunState> _stateRx{ECrystalMineRunState::None};
    rx::ReactiveProperty<int> _claimedMissionIndexRx{0};
    std::shared_ptr<Rewards::CurrencyStorage> _storage;
    Core::TimerV2 _timer;
    rx::Disposable _timerEndSubscription;
    rx::Disposable _badge;
    rx::Disposable _supplySubscription;

    bool _isWindowQueued = false;
    bool _isWindowOwed = false;

    // Shared ownership: while these three are set, they keep the bound merge screen's objects
    // alive, so they must be released for those objects to go.
    std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> _mergeFieldState;
    std::shared_ptr<MergeField::IMergeFieldService> _mergeFieldService;
    std::shared_ptr<Orders::IOrdersService> _ordersService;
    // Two separate bags, so the subscriptions in one can be dropped without touching those in the
    // other.
    rx::CompositeDisposable _mergeScreenSubscriptions;
    rx::CompositeDisposable _sourceSubscriptions;
    bool _isFieldReady = false;
    // Flows watch this through a weak_ptr. Being the last member, it is destroyed first, so unless
    // another strong reference remains, the weak ones have expired before the timer, storage and
    // subscriptions above are torn down. Keep it last.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Events::CrystalMine
