/*
 * Defines the balance, the save record, the interface and the service of a calendar offer with two
 * bundles. A flag in the record picks which bundle is on sale. Views work through the interface:
 * they watch the active flag, read the timer and buy, while calendar runs reach the concrete
 * service through TryActivate. Buying and granting are separate calls, so a caller awaits
 * TryPurchase first and then registers and grants the bundle itself.
 */
#pragma once
#include "core/time/DateTime.h"
#include "core/time/TimerV2.h"
#include "core/windows/WindowData.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/Task.h"
#include "promotions/CalendarPromotionService.h"
#include "promotions/PromotionBalance.h"
#include "promotions/PromotionOfferData.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Orchardy::Scripts::Promotions {

using DiamondPackOfferBalanceData = PromotionOfferData;

// "diamond_pack_promotion_balance": exactly two bundles, the usual one and
// the one offered after a bought run, each on sale `durationHours` from the
// start of its run.
struct DiamondPackBalanceData {
    static constexpr const char* REMOTE_KEY = "diamond_pack_promotion_balance";
    static constexpr const char* FEATURE = "Diamond Pack";

    int32_t durationHours = 1;
    std::vector<DiamondPackOfferBalanceData> offers;

    // Gives nullopt for malformed or invalid data, so a balance that comes out of here has passed
    // IsValid.
    static std::optional<DiamondPackBalanceData> FromJson(const nlohmann::json& json);
    static bool IsValid(const std::optional<DiamondPackBalanceData>& data);
    // Points into `offers`; do not keep the result longer than the balance.
    std::vector<const PromotionOfferData*> Offers() const;
    const DiamondPackOfferBalanceData* GetOffer(bool wasLastRunPurchased) const;
};

using DiamondPackBalance = PromotionBalance<DiamondPackBalanceData>;

struct DiamondPackOfferWindowData : Core::WindowData {};

// The record "DiamondPackOfferService"; the service saves it itself.
struct DiamondPackOfferSaveData {
    // Stays true after finishDate has passed until the run is concluded, so it does not by itself
    // mean that the offer is still on sale.
    bool isActive = false;
    // Lets a run in progress resume without asking the feature and level gates.
    bool isCheatRun = false;
    Core::DateTime finishDate{};
    // Copied into wasLastRunPurchased and then cleared when the next run starts.
    bool isCurrentRunPurchased = false;
    // Fixed for the length of a run, so buying does not change which bundle the current run shows.
    bool wasLastRunPurchased = false;
    // Compares every field, so a new one is covered without further code.
    bool operator==(const DiamondPackOfferSaveData&) const = default;
};
void to_json(nlohmann::json& json, const DiamondPackOfferSaveData& save);
void from_json(const nlohmann::json& json, DiamondPackOfferSaveData& save);

class IDiamondPackOfferService {
public:
    virtual ~IDiamondPackOfferService() = default;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isDiamondPackActiveRx() const = 0;
    // Null before the first run of a launch.
    virtual Core::TimerV2* timer() const = 0;
    virtual std::optional<DiamondPackOfferBalanceData> GetCurrentOffer() = 0;
    virtual void ShowWindowEnqueue(std::string openSource) = 0;
    // Takes its arguments by value, because they have to survive while the coroutine is suspended.
    // The result is false when there is no store or the purchase fails.
    virtual task::Task<bool> TryPurchase(DiamondPackOfferBalanceData offer, std::string windowName, std::string openSource) = 0;
    virtual bool GrantOffer(const DiamondPackOfferBalanceData& offer, bool isEnqueue) = 0;
    // The bundle's promise registered without its grant; null without a container.
    virtual std::shared_ptr<Rewards::RewardPromise> RegisterOffer(const DiamondPackOfferBalanceData& offer) = 0;
};

// The service checks orchestrator, windows and purchases for null before use and does without what
// they offer.
struct DiamondPackOfferDependencies {
    std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator;
    std::shared_ptr<Core::IWindowService> windows;
    std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
    std::shared_ptr<Shop::IPurchaseService> purchases;
    std::shared_ptr<Core::ISaveService> save;
    std::shared_ptr<UI::BadgeService> badges;
    std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
    std::shared_ptr<const Core::ILoading> staticData;
    std::shared_ptr<Rewards::IRewardService> rewards;
    // This pointer and the broker are not owned, so both objects must outlive the service. The
    // broker must be set before a run is activated, which publishes through it.
    platform::FrameLoop* loop = nullptr;
    rx::MessageBroker* broker = nullptr;
};

// The calendar's diamond pack: a run offers one bundle for `durationHours`
// from its begin, whatever the calendar's end; a bought run makes the next
// one offer the second bundle.
class DiamondPackOfferService final
    : public IDiamondPackOfferService,
      public CalendarPromotionService<DiamondPackOfferDependencies, DiamondPackOfferSaveData> {
public:
    static constexpr const char* FEATURE_NAME = "DiamondPackPromotion";
    static constexpr const char* ENABLED_KEY = "diamond_pack_promotion_enabled";
    static constexpr const char* MIN_LEVEL_KEY = "diamond_pack_promotion_min_level";
    static constexpr int DEFAULT_MIN_LEVEL = 14;
    static constexpr const char* CONFIG_ID = "diamond_pack_promotion_config_base";
    static constexpr const char* kBadgeAddress = "DiamondPackOfferBadge";
    static constexpr int kBadgePriority = 940;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    explicit DiamondPackOfferService(Dependencies dependencies);
    ~DiamondPackOfferService() override;

    const rx::IReadOnlyReactiveProperty<bool>& isDiamondPackActiveRx() const override { return _isDiamondPackActiveRx; }
    // The pointer stays the same across runs: the timer is created once and then restarted.
    Core::TimerV2* timer() const override { return _timer.get(); }
    std::optional<DiamondPackOfferBalanceData> GetCurrentOffer() override;
    void ShowWindowEnqueue(std::string openSource) override;
    task::Task<bool> TryPurchase(DiamondPackOfferBalanceData offer, std::string windowName, std::string openSource) override;
    bool GrantOffer(const DiamondPackOfferBalanceData& offer, bool isEnqueue) override;
    std::shared_ptr<Rewards::RewardPromise> RegisterOffer(const DiamondPackOfferBalanceData& offer) override;

    void TryActivate(const Flow::Calendar::CalendarEventData* run) override;

private:
    bool IsRunning() const;
    void Resume();
    void Begin(const Flow::Calendar::CalendarEventData& run);
    void Activate(bool isCheat);
    void RunDiamondPack(bool withAutoOpen);
    void ConcludeRun();
    void SubmitPurchase();
    // Static, with the alive flag as a separate argument: reading the flag through `self` would
    // already touch a service that may be gone.
    static task::Task<void> ShowMainWindow(std::weak_ptr<bool> alive, DiamondPackOfferService* self, std::string openSource);
    static task::Task<bool> Purchase(std::weak_ptr<bool> alive, DiamondPackOfferService* self,
                                     DiamondPackOfferBalanceData offer, std::string windowName, std::string openSource);

    std::shared_ptr<DiamondPackBalance> _balance;
    // Starts false even when the saved run is still in time; it turns true once TryActivate
    // resumes that run.
    rx::ReactiveProperty<bool> _isDiamondPackActiveRx{false};
    std::unique_ptr<Core::TimerV2> _timer;
    // Holds the handler for the end of the current run, which is replaced at each start and
    // dropped at its end.
    rx::CompositeDisposable _eventSubscriptions;
};

} // namespace Orchardy::Scripts::Promotions
