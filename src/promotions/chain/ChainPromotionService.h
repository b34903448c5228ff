#pragma once
#include "core/time/DateTime.h"
#include "core/time/TimerV2.h"
#include "core/windows/WindowData.h"
#include "flow/calendar/CalendarEventData.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/Task.h"
#include "promotions/CalendarPromotionService.h"
#include "promotions/chain/ChainPromotionBalance.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Collections {
class IStickerCollectionService;
}
namespace Orchardy::Scripts::Rewards {
class IRewardPromise;
class RewardPromise;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Promotions {

struct ChainPromotionWindowData : Core::WindowData {};

// The record "ChainPromotionService".
struct ChainPromotionSaveData {
    Core::DateTime chainPromotionFinishDate{};
    bool isChainPromotionInited = false;
    bool isIntroStarted = false;
    bool isIntroChain = false;
    bool isCheatRun = false;
    std::optional<ChainPromotionChainData> chain;
    // Written by older versions before the chain itself was saved; read once, then dropped.
    std::optional<std::vector<ChainPromotionLegacyMissionData>> missions;
    std::optional<std::vector<ChainPromotionLegacyOfferData>> offers;
    int32_t currentMissionId = 0;
    int32_t currentMissionPoints = 0;
    int32_t currentOfferId = 0;
    bool isCauldronPurchased = false;
    // Paid cards delivered late while no chain was selling them (a purchase
    // whose session was killed before its commit): the chain passes over
    // each when it comes up instead of selling it again.
    std::vector<std::string> deliveredSkus;
};
void to_json(nlohmann::json& json, const ChainPromotionSaveData& save);
void from_json(const nlohmann::json& json, ChainPromotionSaveData& save);

class IChainPromotionService {
public:
    virtual ~IChainPromotionService() = default;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isChainPromotionActive() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isRedDotActive() const = 0;
    // The running state after the pot rewards were replaced, if they are due.
    virtual ChainPromotionData& chainPromotionData() = 0;
    // Null before the first chain of a launch.
    virtual Core::TimerV2* timer() const = 0;
    virtual void CheckRedDot() = 0;
    // Advances the chain; the caller adds the card's points to the missions.
    virtual std::shared_ptr<Rewards::RewardPromise> GrantCurrentCard(bool isEnqueue) = 0;
    virtual std::shared_ptr<Rewards::RewardPromise> GrantMission(const ChainPromotionMissionBalanceData& mission,
                                                                 bool isEnqueue) = 0;
    virtual void ShowWindowEnqueue(std::string source) = 0;
};

struct ChainPromotionDependencies {
    std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator;
    std::shared_ptr<Core::IWindowService> windows;
    std::shared_ptr<Collections::IStickerCollectionService> stickers;
    std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
    std::shared_ptr<UI::BadgeService> badges;
    std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
    std::shared_ptr<Rewards::IRewardService> rewards;
    std::shared_ptr<Shop::IPurchaseService> purchases;
    platform::FrameLoop* loop = nullptr;
    rx::MessageBroker* broker = nullptr;
};

// An endless row of reward cards, free and paid, whose points fill a
// wrapping track of missions. The intro chain starts after its story day;
// later chains come from the calendar while the sticker collection runs. It
// has no level of its own to wait for: its gate is only its switch.
class ChainPromotionService final : public IChainPromotionService,
                                    public CalendarPromotionService<ChainPromotionDependencies, ChainPromotionSaveData>,
                                    public di::IInitializable {
public:
    static constexpr const char* FEATURE_NAME = "ChainPromotion";
    static constexpr const char* ENABLED_KEY = "chain_promotion_enabled";
    static constexpr const char* kBadgeAddress = "ChainPromotionBadge";
    static constexpr int kBadgePriority = 970;
    static constexpr const char* kFreeCardContainerPrefix = "ChainPromotionCard_";
    static constexpr int32_t kPotReplacementAmount = 125;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    explicit ChainPromotionService(Dependencies dependencies);
    ~ChainPromotionService() override;

    void Initialize() override;

    const rx::IReadOnlyReactiveProperty<bool>& isChainPromotionActive() const override { return _isActive; }
    const rx::IReadOnlyReactiveProperty<bool>& isRedDotActive() const override { return _isRedDotActive; }
    ChainPromotionData& chainPromotionData() override;
    Core::TimerV2* timer() const override { return _timer.get(); }
    void CheckRedDot() override;
    std::shared_ptr<Rewards::RewardPromise> GrantCurrentCard(bool isEnqueue) override;
    std::shared_ptr<Rewards::RewardPromise> GrantMission(const ChainPromotionMissionBalanceData& mission,
                                                         bool isEnqueue) override;
    void ShowWindowEnqueue(std::string source) override;

    void TryActivate(const Flow::Calendar::CalendarEventData* run) override;

    // The running chain is kept apart from the record, and the older versions' fields dropped.
    std::optional<ChainPromotionSaveData> GetSave() override;
    void LoadSave(const ChainPromotionSaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    bool IsRunningChainSku(const std::string& sku) const;
    bool GrantLateDelivery(const std::string& sku);

    bool isChainRunning() const;
    ChainPromotionBalance& balance() { return *_balance; }

private:
    void HandleStickerCollectionLoaded();
    void ScheduleIntro();
    void StartIntro();
    void StartChain(const std::string& configId, Core::DateTime finishDate, bool isIntro, bool isCheat);
    void RunChainPromotion(bool withAutoOpen, const std::string& source);
    void Resume(bool withAutoOpen, const std::string& source);
    void Judge();
    void Begin(const Flow::Calendar::CalendarEventData& run);
    void HandleChainEnded();
    void ValidatePromotionData();
    void DefineContainers();
    std::optional<Rewards::RewardData> DefineContainer(const ChainPromotionCardBalanceData& card, int cardId);
    void FillMigratedPaidCards();
    // Moves past current cards that were paid already; true when any was.
    bool SettleDeliveredCards();
    // Pays, queued, every mission the points now complete.
    void PayCompletedMissions();
    static task::Task<void> ShowWindow(std::weak_ptr<bool> alive, ChainPromotionService* self, std::string source);
    static task::Task<void> EndAfterWindow(std::weak_ptr<bool> alive, ChainPromotionService* self);

    rx::ReactiveProperty<bool> _isActive{false};
    rx::ReactiveProperty<bool> _isRedDotActive{false};
    ChainPromotionData _promotionData;
    std::shared_ptr<ChainPromotionBalance> _balance;
    std::unique_ptr<Core::TimerV2> _timer;
    std::optional<Flow::Calendar::CalendarEventData> _currentEvent;
    rx::CompositeDisposable _timerSubscriptions;
    rx::CompositeDisposable _activationSubscription;
    rx::CompositeDisposable _pendingSubscriptions;
    rx::CompositeDisposable _loadSubscriptions;
    std::weak_ptr<Rewards::RewardPromise> _potPromise;
    bool _handledLoad = false;
};

} // namespace Orchardy::Scripts::Promotions
