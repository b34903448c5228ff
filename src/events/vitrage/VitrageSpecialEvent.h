/*
 * Declares the service behind one calendar event: TryActivate brings in a run, AddScore adds
 * currency, and CompleteCurrentMission and CompleteEvent move the run on. Lasting state sits in
 * _save, while windows and badges follow read-only reactive properties and timers. Work that has
 * to wait runs in static tasks, which carry a weak token beside the raw object pointer because the
 * event may be gone when they wake. Two of the timers take the frame loop from the dependencies,
 * so the order of the fields matters.
 */
#pragma once
#include "events/calendar_run/CalendarEvent.h"
#include "events/calendar_run/CalendarRunTimers.h"
#include "events/vitrage/IVitrageSpecialEvent.h"
#include "events/vitrage/VitrageCurrencyStorage.h"
#include "events/vitrage/VitrageSaveData.h"

#include "core/time/TimerV2.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"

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
class Random;
} // namespace platform
namespace Orchardy::Scripts::Core {
class IContentService;
class IRemoteConfigService;
class ISaveService;
class IWindowService;
class ViewRegistry;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::Orders {
class OrderData;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
class IGrantRewardService;
class IPendingRewardService;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::UI {
class BadgeService;
}
namespace Orchardy::Scripts::Events::Vitrage {

// The scheduled vitrage: each calendar run shows one picture of the list;
// orders pay its currency as field items, the currency pays eleven missions,
// each setting one piece, and the last one pays the grand prize. One record,
// "VitrageSpecialEvent", saved after every change.
class VitrageSpecialEvent final : public IVitrageSpecialEvent,
                                  public CalendarEvent<VitrageSpecialEvent, VitrageSaveData> {
public:
    static constexpr const char* FEATURE_NAME = "VitrageSpecialEvent";
    static constexpr const char* CONFIG_ADDRESS = "VitrageSpecialEventConfig";
    static constexpr const char* CURRENCY_ID = "VitrageCurrency";
    static constexpr const char* ORDER_WIDGET_ADDRESS = "VitrageWidget";
    static constexpr const char* BADGE_ADDRESS = "VitrageBadge";
    static constexpr int BADGE_PRIORITY = 970;
    static constexpr const char* ENABLED_KEY = "vitrage_special_event_enabled";
    static constexpr const char* MIN_LEVEL_KEY = "vitrage_special_event_min_level";
    static constexpr int64_t DEFAULT_MIN_LEVEL = 9;
    // Bundles the three constants above in the order key, level key, default level. As a constexpr
    // member with an in-class initialiser it can only use constants declared earlier in the class,
    // so keep it below them.
    static constexpr CalendarEventSwitch SWITCH{ENABLED_KEY, MIN_LEVEL_KEY, DEFAULT_MIN_LEVEL};
    static constexpr int CHEAT_RUN_DAYS = 3;
    static constexpr float CURRENCY_FACTOR = 0.037f;
    static constexpr int BONUS_MINUTES = 20;
    static constexpr int BONUS_PAUSE_HOURS = 8;

    struct Dependencies {
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> gameEventsOrchestrator;
        std::shared_ptr<Core::IWindowService> windowService;
        std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
        std::shared_ptr<Rewards::IPendingRewardService> pendingRewards;
        std::shared_ptr<Rewards::IGrantRewardService> grantRewards;
        std::shared_ptr<Rewards::ICurrencyService> currencyService;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        std::shared_ptr<Core::ISaveService> saveService;
        // Loads the picture list (the "VitrageSpecialEventConfig" asset); throws when it cannot.
        std::function<task::Task<VitrageSpecialEventConfig>()> loadPictures;
        // Which windows this build has; none: ask the window service.
        std::shared_ptr<const Core::ViewRegistry> views;
        // Shows the tower badge and the order panel's widget; none: neither.
        std::shared_ptr<UI::BadgeService> badges;
        std::shared_ptr<platform::Random> random;
        // The broker and the loop are raw pointers and are not kept alive from here: both must
        // outlive the event's use of them. The loop must be set before construction, because two
        // member timers take it from _d in their initialisers.
        rx::MessageBroker* broker = nullptr;
        platform::FrameLoop* loop = nullptr;
    };

    explicit VitrageSpecialEvent(Dependencies dependencies);
    ~VitrageSpecialEvent() override;

    void Dispose() override;

    // Calendar
    void TryActivate(const Flow::Calendar::CalendarEventData* eventData) override;

    // Record
    std::optional<VitrageSaveData> GetSave() override;
    void LoadSave(const VitrageSaveData& save, int saveVersion) override;
    void LoadDefaults() override;
    const VitrageSaveData& saveData() const { return _save; }
    std::optional<Flow::Calendar::SavedRun> savedRun() const;
    double timeUntilEventEnd() const;

    // IVitrageSpecialEvent
    const VitrageProgressData* vitrageProgressData() const override { return _progress ? &*_progress : nullptr; }
    const rx::IReadOnlyReactiveProperty<bool>& isEventActiveRx() const override { return _isEventActiveRx; }
    const rx::IReadOnlyReactiveProperty<bool>& isComingSoonActiveRx() const override { return _comingSoon.isActiveRx(); }
    const rx::IReadOnlyReactiveProperty<bool>& IsRedDotActiveRx() const override { return _isRedDotActiveRx; }
    const VitrageConfig* currentVitrageConfig() const override;
    const rx::IReadOnlyReactiveProperty<int>& currentMissionIndex() const override { return _currentMissionIndex; }
    const rx::IReadOnlyReactiveProperty<int32_t>& currentPoints() const override { return _storage->amountRx(); }
    const std::vector<int32_t>& usedPieces() const override;
    bool isHowToShown() const override { return _save.isHowToShown; }
    void isHowToShown(bool value) override;
    Core::ITimer* timer() override { return _runTimer.get(); }
    Core::ITimer* comingSoonTimer() override { return _comingSoon.timer(); }
    // Null while no bonus timer exists, so callers test it first. The pointer is borrowed from
    // _bonusTimer and dangles once that is reset or replaced.
    Core::ITimer* bonusTimer() override { return _bonusTimer.get(); }
    void ShowWindowEnqueue(const std::string& source) override;
    task::Task<void> CompleteCurrentMission(int usedShardIndex) override;
    task::Task<void> CompleteEvent(bool withReward) override;
    void BindMergeScreen(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                         std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService,
                         std::shared_ptr<Orders::IItemStorageService> itemStorageService,
                         std::shared_ptr<Orders::IOrdersService> ordersService) override;
    void UnbindMergeScreen() override;
    int GetNextRandomPiece() override;
    int GetCurrentPieceIndex() override { return _save.currentPieceIndex; }
    void Activate() override;
    void AddScore(int vitrageCurrency) override;
    void ActivateBonusTimerFromCheat(int minutesToAdd) override;

    // Loads and reads the picture list through the content service; throws when it cannot.
    static task::Task<VitrageSpecialEventConfig> LoadPictures(std::shared_ptr<Core::IContentService> content);

    // Dereferences _storage unchecked, as currentPoints() does: the field has to be filled before
    // either is called.
    VitrageCurrencyStorage& currencyStorage() { return *_storage; }
    const std::optional<VitrageSpecialEventConfig>& pictures() const { return _pictures; }
    // The pending field items an amount of currency becomes: singles first, then the largest items.
    static std::vector<Rewards::PendingRewardData> CreateVitrageCurrencyRewards(int32_t totalPoints, int32_t minSingles);

private:
    void Save();
    // With an auto parameter this is a template, so its body must be visible wherever it is called
    // with a new message type.
    void Publish(const auto& message);
    size_t missionCount() const;

    // Run
    static task::Task<void> Decide(VitrageSpecialEvent* self, std::weak_ptr<bool> alive,
                                   std::optional<Flow::Calendar::CalendarEventData> eventData);
    // Static, with the object passed as a pointer and a weak token: the coroutine's frame can
    // outlive the event, so self may be used after a co_await only once the token is known not to
    // have expired. Decide, EnsurePictures and ShowWindowFlow take the same pair.
    static task::Task<void> ActivateCheat(VitrageSpecialEvent* self, std::weak_ptr<bool> alive);
    static task::Task<bool> EnsurePictures(VitrageSpecialEvent* self, std::weak_ptr<bool> alive);
    void DropPending();
    void Begin(const Flow::Calendar::CalendarEventData& eventData);
    void StartRun(const std::string& eventId, int32_t vitrageIndex, Core::DateTime endDate, bool isCheat);
    void RunVitrageEvent(bool withAutoOpen);
    // Takes a pointer where Begin takes a reference: the signature lets a run be resumed without
    // calendar data, while a new one needs it.
    void Resume(const Flow::Calendar::CalendarEventData* eventData, bool isDeferred);
    void HandleRunTimerEnd();
    void CloseRun();

    // Currency and the merge screen
    void SetupEventCurrency();
    void SetupOrderServiceSubscriptions();
    void AddEventCurrencyRewardToOrder(const std::shared_ptr<Orders::OrderData>& order);
    void AddVitrageCurrencyRewards(int32_t points);
    void RemoveExtraCurrency();
    void TryRemoveExtraItemsFromField();

    // Missions
    void TryActivateBonusTimer(int missionIndex);
    void SetupBonusTimers();
    void RedDotCheck();

    bool CanPresent(std::type_index windowType) const;
    // The source is taken by value so that the text lives in the coroutine's frame; a reference
    // could dangle once the caller has returned.
    static task::Task<void> ShowWindowFlow(VitrageSpecialEvent* self, std::weak_ptr<bool> alive, std::string source);

    // Has to stay above _comingSoon and _runTimer: members are initialised in declaration order,
    // and both read _d.loop in their initialisers.
    Dependencies _d;
    VitrageSaveData _save;
    VitrageProgressDataConfig _config;
    // vitrageProgressData() hands out a pointer into this optional, or null while it is empty.
    // Emptying it leaves earlier pointers dangling, so callers should ask again instead of keeping
    // one.
    std::optional<VitrageProgressData> _progress;
    // Starts empty, and the list comes from an asynchronous load that may throw, so test
    // pictures() before reading a value.
    std::optional<VitrageSpecialEventConfig> _pictures;

    rx::ReactiveProperty<bool> _isEventActiveRx{false};
    rx::CompositeDisposable _badges;
    CalendarComingSoon _comingSoon{_d.loop};
    rx::ReactiveProperty<bool> _isRedDotActiveRx{false};
    rx::ReactiveProperty<int> _currentVitrageIndex{0};
    rx::ReactiveProperty<int> _currentMissionIndex{0};

    // The callback captures this, so the event must stay at one address: the timer of a moved
    // object would still call the old one.
    CalendarRunTimer _runTimer{_d.loop, [this] { HandleRunTimerEnd(); }};
    std::unique_ptr<Core::TimerV2> _bonusTimer;

    std::shared_ptr<VitrageCurrencyStorage> _storage;
    bool _isEventCurrencySetup = false;
    rx::CompositeDisposable _eventSubscriptions;
    rx::CompositeDisposable _orderServiceSubscriptions;
    rx::CompositeDisposable _mergeScreenCollector;

    // These four start null and match the arguments of BindMergeScreen, so code that reaches them
    // has to allow for no merge screen being bound.
    std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> _mergeFieldState;
    std::shared_ptr<MergeField::IMergeFieldService> _mergeFieldService;
    std::shared_ptr<Orders::IItemStorageService> _itemStorageService;
    std::shared_ptr<Orders::IOrdersService> _orderService;
    // The token the static tasks watch through a weak_ptr. As the last member it is destroyed
    // first, so it expires before the other fields go. A lasting shared_ptr copy elsewhere would
    // make a dead event look alive.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Events::Vitrage
