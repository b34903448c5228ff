/*
 * Declares the service that joins calendar scheduling, the saved record, round control and the
 * merge screen for one recurring race. The calendar hands it run data through TryActivate, views
 * read its reactive properties and send back actions such as StartNewRound and ClaimRound, and the
 * merge screen lends its order and merge services through BindMergeScreen. Timers, score storage,
 * the round controller and the subscriptions are all members, so the order in which they are
 * declared matters both when the object is built and when it is destroyed.
 */
#pragma once
#include "events/calendar_run/CalendarEvent.h"
#include "events/calendar_run/CalendarRunTimers.h"
#include "events/starlight_cup/IStarlightCupSpecialEvent.h"
#include "events/starlight_cup/StarlightCupRoundController.h"
#include "events/starlight_cup/StarlightCupSaveData.h"

#include "core/time/TimerV2.h"
#include "merge_field/commands/CellPair.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"

#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace rx {
class MessageBroker;
}
namespace platform {
class FrameLoop;
class Random;
} // namespace platform
namespace Orchardy::Scripts::Core {
class ILoading;
class IRemoteConfigService;
class ISaveService;
class IWindowService;
class ViewRegistry;
struct WindowData;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldService;
}
namespace Orchardy::Scripts::Orders {
class OrderData;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::UI {
class BadgeService;
}
namespace Orchardy::Scripts::Rewards {
class CurrencyStorage;
class ICurrencyService;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Events::StarlightCup {

// The scheduled starlight cup: each calendar run, after an optional
// coming-soon phase, races rounds of the player's points from orders and
// merges against simulated opponents for place trophies. One record,
// "StarlightCupSpecialEvent", saved after every change.
class StarlightCupSpecialEvent final : public IStarlightCupSpecialEvent,
                                       public CalendarEvent<StarlightCupSpecialEvent, StarlightCupSaveData> {
public:
    using RoundData = SpecialEvents::StarlightCup::Data::StarlightCupRoundData;
    using RoundController = SpecialEvents::StarlightCup::Data::StarlightCupRoundController;

    // The race window's grant call spells the same text as its own literal, so a change here does
    // not reach that call.
    static constexpr const char* FEATURE_NAME = "StarlightCupSpecialEvent";
    static constexpr const char* CONFIG_ID = "starlight_cup_config_base";
    static constexpr const char* CURRENCY_ID = "StarlightCupCurrency";
    static constexpr const char* ORDER_WIDGET_ADDRESS = "StarlightCupWidget";
    static constexpr const char* BADGE_ADDRESS = "StarlightCupBadge";
    static constexpr int BADGE_PRIORITY = 980;
    static constexpr int WIDGET_PRIORITY = 980;
    static constexpr const char* ENABLED_KEY = "starlight_cup_special_event_enabled";
    static constexpr const char* MIN_LEVEL_KEY = "starlight_cup_special_event_min_level";
    static constexpr int64_t DEFAULT_MIN_LEVEL = 11;
    // Built from the three constants above, which must stay declared before it because a static
    // member's initialiser sees only earlier members.
    static constexpr CalendarEventSwitch SWITCH{ENABLED_KEY, MIN_LEVEL_KEY, DEFAULT_MIN_LEVEL};
    static constexpr int CHEAT_RUN_DAYS = 2;
    // Under the rule stated at MergePointsOf, a merge into a level 7 item pays 7 - 4 = 3 points
    // before the cap.
    static constexpr int MERGE_LVL_OFFSET = 4;

    // What a new round is made of: balloons, opponent names and avatars. Null: none.
    struct RoundSources {
        // These plain pointers own nothing, so the tables behind them must stay alive for as long
        // as a RoundSources value is in use.
        const SpecialEvents::StarlightCup::Data::StarlightCupConfig* config = nullptr;
        const std::vector<std::string>* nicknames = nullptr;
        const std::vector<Progress::ProfileAvatarConfig>* avatars = nullptr;
        // The player's own face, which no opponent wears.
        std::string playerAvatarId;
    };

    // Taken by value in the constructor and kept in _d. The shared pointers keep their services
    // alive with the event, while the broker and the loop are raw pointers whose owner must keep
    // them alive for as long as the event uses them.
    struct Dependencies {
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> gameEventsOrchestrator;
        std::shared_ptr<Core::IWindowService> windowService;
        // Activation waits for it; rounds are made from its tables.
        std::shared_ptr<Core::ILoading> staticData;
        // A function and not a stored value, so the tables are looked up at the moment of the call
        // and need not exist yet when the event is built.
        std::function<RoundSources()> roundSources;
        std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
        std::shared_ptr<Rewards::ICurrencyService> currencyService;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        std::shared_ptr<Core::ISaveService> saveService;
        // The tower badge shows while a run is on or announced, the order-panel widget while it is on.
        std::shared_ptr<UI::BadgeService> badges;
        // Which windows this build has; none: ask the window service.
        std::shared_ptr<const Core::ViewRegistry> views;
        // The process's generator unless a test gives its own.
        std::shared_ptr<platform::Random> random;
        rx::MessageBroker* broker = nullptr;
        platform::FrameLoop* loop = nullptr;
    };

    explicit StarlightCupSpecialEvent(Dependencies dependencies);
    ~StarlightCupSpecialEvent() override;

    void Dispose() override;

    // Calendar
    void TryActivate(const Flow::Calendar::CalendarEventData* eventData) override;

    // Record
    std::optional<StarlightCupSaveData> GetSave() override;
    void LoadSave(const StarlightCupSaveData& save, int saveVersion) override;
    void LoadDefaults() override;
    const StarlightCupSaveData& saveData() const { return _save; }
    std::optional<Flow::Calendar::SavedRun> savedRun() const;

    // IStarlightCupSpecialEvent
    const rx::IReadOnlyReactiveProperty<bool>& isEventActiveRx() const override { return _isEventActiveRx; }
    const rx::IReadOnlyReactiveProperty<bool>& isComingSoonActiveRx() const override { return _comingSoon.isActiveRx(); }
    const rx::IReadOnlyReactiveProperty<bool>& isRedDotActiveRx() const override { return _isRedDotActiveRx; }
    // The round is handed out as a shared pointer to data that can be changed. A holder keeps the
    // round alive and can write to it, and the race window does so when it sets isClaimed on a
    // track.
    const rx::IReadOnlyReactiveProperty<std::shared_ptr<RoundData>>& raceProgressDataRx() const override {
        return _raceProgressDataRx;
    }
    const rx::IReadOnlyReactiveProperty<int>& playerPlaceRx() const override { return _playerPlaceRx; }
    // The pointer is borrowed and the timer stays owned by _runTimer, so a caller must not keep it
    // beyond the event's life.
    Core::ITimer* timer() override { return _runTimer.get(); }
    Core::ITimer* comingSoonTimer() override { return _comingSoon.timer(); }
    // Refers into _save, so the text changes with the record; copy it to hold on to one value.
    const std::string& selectedBalloonId() const override { return _save.selectedBalloonId; }
    void Activate() override;
    void BindMergeScreen(std::shared_ptr<Orders::IOrdersService> ordersService,
                         std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService) override;
    void UnbindMergeScreen() override;
    void ShowWindowEnqueue(const std::string& source) override;
    void StartNewRound(const std::string& selectedKey) override;
    void ClaimRound() override;
    void AddScore(int starlightCoins) override;

    // The merge screen's streams as BindMergeScreen takes them, for tests without a field.
    void BindMergeScreenStreams(std::shared_ptr<Orders::IOrdersService> ordersService, rx::Observable<MergeField::CellPair> merges,
                                std::function<void(const MergeField::CellPair&, int32_t)> showMergeReward);
    // Needs _storage to be set, since the pointer is dereferenced with no test for null.
    Rewards::CurrencyStorage& pointsStorage() { return *_storage; }
    const std::shared_ptr<RoundController>& roundController() const { return _controller; }
    double timeUntilEventEnd() const;
    // The points a merge into `target` pays, before the cap: the item's level less 4.
    static int32_t MergePointsOf(const MergeField::HexCell* target);

private:
    void Save();
    // The auto parameter makes this a template, so each call must see its definition; being
    // private, it can keep that in a single .cpp.
    void Publish(const auto& message);

    // Run
    static task::Task<void> Decide(StarlightCupSpecialEvent* self, std::weak_ptr<bool> alive,
                                   std::optional<Flow::Calendar::CalendarEventData> eventData);
    void DropPending();
    void Begin(const Flow::Calendar::CalendarEventData& eventData);
    void StartRun(const std::string& eventId, Core::DateTime endDate, bool isCheat);
    void Resume(const Flow::Calendar::CalendarEventData* eventData, bool isDeferred);
    void RunStarlightCupEvent(bool withAutoOpen);
    void HandleRunTimerEnd();
    void CloseRun();

    // Rounds and points
    void StartExistingRound();
    void StartRoundInternal(bool withAutoOpen);
    void UpdateRound();
    void StopRound();
    void RedDotCheck();
    void SetupEventCurrency();
    void SetupOrderServiceSubscriptions();
    void SetupMergeFieldSubscriptions();
    void AddStarlightCupPointsRewardToOrder(const std::shared_ptr<Orders::OrderData>& order);
    int32_t AddPromisedStarlightCupPoints(int32_t points);
    void HandleCellItemsMerged(const MergeField::CellPair& data);
    void SyncPlayerScoreFromCurrency();
    void RemoveRewardsFromOrders();
    bool isRoundRunning() const;

    // Windows
    bool CanPresent(std::type_index windowType) const;
    // Static, with the event passed as a pointer, because the coroutine can resume after the event
    // is gone. After a wait, self may be touched only once `alive` has been found not expired. The
    // source is taken by value so that the text lives in the coroutine and not in the caller.
    static task::Task<void> ShowWindowFlow(StarlightCupSpecialEvent* self, std::weak_ptr<bool> alive, std::string source);

    // Must stay above _comingSoon and _runTimer. Members are initialised in the order of
    // declaration, and both of those read _d.loop in their initialisers, so below them they would
    // receive an uninitialised pointer.
    Dependencies _d;
    StarlightCupSaveData _save;

    rx::ReactiveProperty<bool> _isEventActiveRx{false};
    CalendarComingSoon _comingSoon{_d.loop};
    rx::ReactiveProperty<bool> _isRedDotActiveRx{false};
    // Null stands for no round; the race window then logs a warning and draws no lanes.
    rx::ReactiveProperty<std::shared_ptr<RoundData>> _raceProgressDataRx{nullptr};
    // Places count from 1, so this starting value reads as first place and not as an empty one.
    rx::ReactiveProperty<int> _playerPlaceRx{1};

    // The lambda captures this, so the timer is tied to this very object; a copied or moved event
    // would leave it calling the old one.
    CalendarRunTimer _runTimer{_d.loop, [this] { HandleRunTimerEnd(); }};

    std::shared_ptr<Rewards::CurrencyStorage> _storage;
    bool _isEventCurrencySetup = false;
    std::shared_ptr<RoundController> _controller;
    // Kept apart from the order and merge groups so that one set of subscriptions can be ended
    // without ending the others.
    rx::CompositeDisposable _roundSubscriptions;
    rx::CompositeDisposable _orderSubscriptions;
    rx::CompositeDisposable _mergeSubscriptions;
    rx::Disposable _amountSubscription;
    rx::Disposable _botsSubscription;
    rx::CompositeDisposable _badges;

    std::shared_ptr<Orders::IOrdersService> _ordersService;
    // Supplied only through BindMergeScreen. The streams variant takes no field service, so this
    // can be null while _merges is in use.
    std::shared_ptr<MergeField::IMergeFieldService> _mergeFieldService;
    std::optional<rx::Observable<MergeField::CellPair>> _merges;
    std::function<void(const MergeField::CellPair&, int32_t)> _showMergeReward;
    bool _isLoaded = false;
    // The token behind the `alive` arguments: coroutines hold it weakly and find it expired once
    // the event is destroyed. As the last member it is destroyed first, before the members that a
    // resumed flow would use. A strong copy kept elsewhere would make a dead event look alive.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Events::StarlightCup
