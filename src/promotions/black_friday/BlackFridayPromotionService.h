/*
 * Answers windows and badges about the seasonal sale from three sources: reactive properties, the
 * saved record, and two owned parts that hold the market and same-price logic. A calendar event
 * enters through TryActivate. Queries and purchases for the two parts are passed straight on to
 * them, so both must exist before those calls arrive. Window work runs in static tasks that carry
 * a weak token beside the raw service pointer, because the service may be gone by the time a task
 * resumes.
 */
#pragma once
#include "core/time/DateTime.h"
#include "core/time/TimerV2.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/Task.h"
#include "promotions/CalendarPromotionService.h"
#include "promotions/black_friday/BlackFridayBalance.h"
#include "promotions/black_friday/IBlackFridayPromotionService.h"
#include "promotions/black_friday/market/BlackFridayMarket.h"
#include "promotions/black_friday/same_price/BlackFridaySamePrice.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Orchardy::Scripts::Promotions {

// The record "BlackFridayPromotionService": the latest run with its card,
// market and same-price state, saved by the service.
struct BlackFridaySaveData {
    // Absent is a state of its own, distinct from an event id that is an empty string.
    std::optional<std::string> eventId;
    bool isActive = false;
    Core::DateTime saleStartDate{};
    Core::DateTime finishDate{};
    // isPresentationShown() reads this field directly, so a change to it is visible at once,
    // before anything is saved.
    bool isPresentationShown = false;
    bool isActivationReported = false;
    bool isCheatRun = false;
    // stampCardSize() answers from this saved value and not from the balance, so a changed balance
    // does not show through until the record itself is rewritten.
    int32_t cardSize = 0;
    int32_t stampsCollected = 0;
    bool isGrandPrizeGranted = false;
    Core::DateTime lastAutoOpenUtcDay{};
    bool pendingStampShow = false;
    // UTC midnight of the day that marketBought counts. The market compares it with today's
    // midnight for equality, so a default value simply reads as another day and leads to a reset.
    Core::DateTime marketDay{};
    // Units bought on marketDay, indexed by slot: {2, 0, 1} would mean two of slot 0 and one of
    // slot 2. The market replaces a missing list, or one of the wrong length, with zeros.
    std::optional<std::vector<int32_t>> marketBought;
    // UTC day of the last automatic market opening. Openings from other sources leave it alone, so
    // they do not use up the day's automatic one.
    Core::DateTime lastMarketAutoOpenUtcDay{};
    Core::DateTime runStartDate{};
    // The default of -1 is no valid list position, so a fresh record points at no activation; 0
    // would already point at the first.
    int32_t samePriceActivationIndex = -1;
    Core::DateTime samePriceFinishDate{};
    int32_t samePriceStep = 0;
    bool isSamePriceShown = false;

    // Compares every field, so a new field joins the comparison by itself. The JSON functions
    // below are written by hand and have to be extended separately.
    bool operator==(const BlackFridaySaveData&) const = default;
};
// nlohmann::json finds this pair by argument-dependent lookup, so both must stay in the namespace
// of the struct.
void to_json(nlohmann::json& json, const BlackFridaySaveData& save);
void from_json(const nlohmann::json& json, BlackFridaySaveData& save);

// The shared pointers keep their services alive for as long as a copy of this struct is held.
struct BlackFridayPromotionDependencies {
    std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator;
    std::shared_ptr<Core::IWindowService> windows;
    std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
    std::shared_ptr<Core::ISaveService> save;
    std::shared_ptr<UI::BadgeService> badges;
    std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
    std::shared_ptr<Shop::IPurchaseService> purchases;
    std::shared_ptr<Rewards::IRewardService> rewards;
    std::shared_ptr<Rewards::ICurrencyService> currency;
    std::shared_ptr<Rewards::IGrantRewardService> grantRewards;
    // This pointer and the broker below are not owned: whoever fills them in must keep both
    // objects alive longer than the service.
    platform::FrameLoop* loop = nullptr;
    rx::MessageBroker* broker = nullptr;
};

// The calendar's seasonal market sale: a run raises the coin chores' price
// from its start, opens its sale some days later, and during the sale every
// real-money purchase stamps a card whose grand prize pays when it is full.
class BlackFridayPromotionService final
    : public IBlackFridayPromotionService,
      public CalendarPromotionService<BlackFridayPromotionDependencies, BlackFridaySaveData> {
public:
    static constexpr const char* FEATURE_NAME = "BlackFridayPromotion";
    static constexpr const char* CONFIG_ID = "black_friday_config_base";
    static constexpr const char* ENABLED_KEY = "black_friday_enabled";
    static constexpr const char* MIN_LEVEL_KEY = "black_friday_min_level";
    static constexpr int DEFAULT_MIN_LEVEL = 8;
    static constexpr const char* _MARKET_SPEND_SOURCE = "black_friday_market";
    static constexpr double _STAMP_CARD_REWARDS_CAPTURE = 1.0;
    static constexpr double _STAMP_CARD_REWARDS_TIMEOUT = 20.0;
    static constexpr const char* kSaleBadgeAddress = "BlackFridayBadge";
    // The four badge priorities differ (930, 900, 890, 880), so no two badges of this service tie;
    // a new one should get a value of its own.
    static constexpr int kSaleBadgePriority = 930;
    static constexpr const char* kStampCardBadgeAddress = "BlackFridayStampCardBadge";
    static constexpr int kStampCardBadgePriority = 900;
    static constexpr const char* kSamePriceBadgeAddress = "BlackFridaySamePriceBadge";
    static constexpr int kSamePriceBadgePriority = 890;
    static constexpr const char* kMarketBadgeAddress = "BlackFridayMarketBadge";
    static constexpr int kMarketBadgePriority = 880;

    // Static, so the record can be registered before a service exists.
    static void RegisterPersistence(Core::PersistentRegistry& registry);

    explicit BlackFridayPromotionService(Dependencies dependencies);
    ~BlackFridayPromotionService() override;

    // Returns a reference to a member, so a caller may hold it only while the service lives.
    const rx::IReadOnlyReactiveProperty<bool>& isSaleActiveRx() const override { return _isSaleActiveRx; }
    const rx::IReadOnlyReactiveProperty<bool>& isRunActiveRx() const override { return _isRunActiveRx; }
    float GetChorePriceMultiplier() override;
    Core::TimerV2& saleTimer() override { return *_saleTimer; }
    int saleDay() const override;
    bool isPresentationShown() const override { return _save.isPresentationShown; }
    void MarkPresentationShown() override;
    void ShowPresentationWindowEnqueue(std::string openSource) override;

    const rx::IReadOnlyReactiveProperty<bool>& isStampCardActiveRx() const override { return _isStampCardActiveRx; }
    const rx::IReadOnlyReactiveProperty<int>& stampsCollectedRx() const override { return _stampsCollectedRx; }
    int stampCardSize() const override { return _save.cardSize; }
    bool isStampCardCompleted() const override;
    void ShowStampCardWindowEnqueue(std::string openSource) override;
    // Replaces a hold set earlier instead of adding to it. A caller with two things to wait for
    // has to combine them into one task first.
    void HoldStampCardUntil(task::Task<void> hold) override { _stampCardHold = std::move(hold); }
    std::shared_ptr<Rewards::IRewardPromise> ClaimGrandPrize() override;
    std::vector<Rewards::RewardData> GetGrandPrize() override;

    const rx::IReadOnlyReactiveProperty<bool>& isMarketActiveRx() const override { return _market->isMarketActiveRx(); }
    Core::TimerV2& marketResetTimer() override { return _market->marketResetTimer(); }
    const std::vector<BlackFridayMarketSlotBalanceData>& marketSlots() const override { return _market->marketSlots(); }
    rx::Observable<int> onMarketChangedRx() const override { return _market->onMarketChangedRx(); }
    int GetMarketBought(int slot) const override { return _market->GetMarketBought(slot); }
    // True with a null promise is a normal result: the slot was paid for and the market handles
    // the grant itself, as it does for rewards that do not fly to the bar.
    bool TryBuyMarketSlot(int slot, std::shared_ptr<Rewards::RewardPromise>& promise) override {
        return _market->TryBuyMarketSlot(slot, promise);
    }
    void ShowMarketWindowEnqueue(std::string openSource) override;

    const rx::IReadOnlyReactiveProperty<bool>& isSamePriceActiveRx() const override { return _samePrice->isSamePriceActiveRx(); }
    Core::TimerV2& samePriceTimer() override { return _samePrice->samePriceTimer(); }
    int samePriceStep() const override { return _samePrice->samePriceStep(); }
    // The returned pointer gives no ownership, so callers must not delete it.
    const BlackFridaySamePriceActivationBalanceData* currentSamePriceActivation() const override {
        return _samePrice->currentSamePriceActivation();
    }
    std::optional<std::string> samePriceSku() const override { return _samePrice->samePriceSku(); }
    task::Task<std::vector<std::shared_ptr<Rewards::RewardPromise>>> BuySamePriceStep(std::string source) override {
        return _samePrice->BuySamePriceStep(std::move(source));
    }
    void MarkSamePriceShown() override { _samePrice->MarkSamePriceShown(); }
    void ShowSamePriceWindowEnqueue(std::string openSource) override;
    // Lends the part out; ownership stays with the service, so the reference ends with it.
    BlackFridayMarket& market() { return *_market; }
    BlackFridaySamePrice& samePrice() { return *_samePrice; }

    void TryActivate(const Flow::Calendar::CalendarEventData* run) override;

    BlackFridayBalance& balance() { return *_balance; }
    // The analytics day: the sale day, never below 0.
    int analyticsDay() const;

    // "black_friday_stamp_card_grand_prize_<size>".
    static std::string GrandPrizeContainerId(int cardSize);
    // Midnight UTC of `time`'s day.
    static Core::DateTime UtcDate(Core::DateTime time);

private:
    bool IsRunGoing() const;
    void TryActivateRun(const Flow::Calendar::CalendarEventData* run);
    // Takes a reference where TryActivate and TryActivateRun take a pointer, so a null event has
    // to be ruled out before this call.
    void Begin(const Flow::Calendar::CalendarEventData& run);
    // Takes plain values instead of a calendar event, so a run can be started without one. The
    // three dates share a type and swapped arguments would still compile: the order is run start,
    // sale start, finish.
    void Activate(const std::string& eventId, Core::DateTime runStartDate, Core::DateTime saleStartDate,
                  Core::DateTime finishDate, bool isCheat);
    void Run();
    void StartSale();
    void ConcludeRun();
    void StartStampCard();
    void PublishStampCardState();
    void HandlePurchase(const std::string& sku);
    std::optional<Rewards::RewardData> DefineGrandPrizeContainer();
    void SaveRecord(bool isGrantReward = false);
    // Both arguments are functions that return a task, not tasks, so passing them in starts no
    // work; it begins when the function is called.
    void EnqueueWindow(std::function<task::Task<void>()> open, std::function<task::Task<void>()> settle);

    // Static, so no hidden this is used after a suspension. self is valid only while alive can
    // still be locked, which has to be checked again after each co_await before self is touched.
    // The other tasks with these two parameters follow the same rule.
    static task::Task<void> OpenPresentationWindow(std::weak_ptr<bool> alive, BlackFridayPromotionService* self,
                                                   std::string openSource);
    static task::Task<void> OpenStampCardWindow(std::weak_ptr<bool> alive, BlackFridayPromotionService* self,
                                                std::string openSource);
    // Needs no alive token, as it receives the window service itself, and the shared pointer keeps
    // that service alive during the wait.
    static task::Task<void> WaitWindowClosed(std::shared_ptr<Core::IWindowService> windows, std::type_index windowType);
    static task::Task<void> SettleStampCardWindow(std::weak_ptr<bool> alive, BlackFridayPromotionService* self);
    static task::Task<void> OpenStampCardAfterPurchase(std::weak_ptr<bool> alive, BlackFridayPromotionService* self);
    static task::Task<void> ShowStampCardAfterRewards(std::weak_ptr<bool> alive, BlackFridayPromotionService* self);

    std::shared_ptr<BlackFridayBalance> _balance;
    // Separate from the sale flag below because a run starts days before its sale: in that stretch
    // this one is true and the other false.
    rx::ReactiveProperty<bool> _isRunActiveRx{false};
    rx::ReactiveProperty<bool> _isSaleActiveRx{false};
    rx::ReactiveProperty<bool> _isStampCardActiveRx{false};
    // stampsCollectedRx() exposes this property, not the record, so a new count in _save reaches
    // observers only once it is set here too.
    rx::ReactiveProperty<int> _stampsCollectedRx{0};
    std::unique_ptr<Core::TimerV2> _saleTimer;
    std::unique_ptr<Core::TimerV2> _saleStartTimer;
    // Holds the latest task passed to HoldStampCardUntil.
    task::Task<void> _stampCardHold;
    rx::CompositeDisposable _runSubscriptions;
    // Members are destroyed in reverse order, so these two parts go first, while the balance,
    // properties and timers above still exist. Anything they rely on should stay declared above
    // them.
    std::unique_ptr<BlackFridayMarket> _market;
    std::unique_ptr<BlackFridaySamePrice> _samePrice;
};

} // namespace Orchardy::Scripts::Promotions
