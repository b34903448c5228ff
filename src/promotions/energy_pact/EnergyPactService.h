/*
 * Defines the coin-collecting promotion's saved state, the interface its views talk to, and the
 * service that implements it. The interface exposes state as reactive properties, plain getters
 * and raw pointers, and takes commands for opening the window, buying, claiming and marking
 * progress as seen. The service keeps the persistent part of a run in the save struct and the live
 * part, such as timer, config and reactive flags, in its own members.
 */
#pragma once
#include "core/time/DateTime.h"
#include "core/time/TimerV2.h"
#include "core/windows/WindowData.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/task/Task.h"
#include "promotions/CalendarPromotionService.h"
#include "promotions/energy_pact/EnergyPactBalance.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Shop {
class ISegmentationService;
}

namespace Orchardy::Scripts::Promotions {

// These types add no fields of their own. The type picks the window, and the base supplies common
// data such as openSource.
struct EnergyPactWindowData : Core::WindowData {};
struct EnergyPactChallengeOverWindowData : Core::WindowData {};

// The record "EnergyPactService": always the latest run, saved by the service.
struct EnergyPactSaveData {
    bool isInited = false;
    bool isCompleted = false;
    bool isCheatRun = false;
    Core::DateTime finishDate{};
    bool isPurchased = false;
    int32_t totalCoinsCollected = 0;
    std::vector<bool> claimedMissions;
    // Kept apart from totalCoinsCollected, because the badge takes this number for its "+N" label
    // while the total goes on driving the missions.
    int32_t coinsSinceLastBadgeDisplay = 0;
    int32_t completedMissionsAtLastWindowOpen = 0;
    // The main window fills its bars from this value up to totalCoinsCollected. With 40 here, a
    // total of 120 and a target of 100, that mission's bar runs from 40 to 100 when the window is
    // shown.
    int32_t coinsAtLastWindowOpen = 0;
    int32_t configId = 0;
    std::optional<EnergyPactVariantBalanceData> variant;
};
void to_json(nlohmann::json& json, const EnergyPactSaveData& save);
void from_json(const nlohmann::json& json, EnergyPactSaveData& save);

class IEnergyPactService {
public:
    virtual ~IEnergyPactService() = default;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isEnergyPactActiveRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isRedDotActiveRx() const = 0;
    virtual rx::Observable<rx::Unit> onCoinsGainedRx() const = 0;
    // Null before the first run of a launch.
    virtual Core::TimerV2* timer() const = 0;
    virtual const std::optional<EnergyPactConfig>& currentConfig() const = 0;
    // Null without a config.
    virtual const std::vector<EnergyPactMissionData>* missions() const = 0;
    virtual int32_t totalCoinsCollected() const = 0;
    virtual int32_t coinsAtLastWindowOpen() const = 0;
    virtual bool isPurchased() const = 0;
    virtual void ShowWindowEnqueue(std::string openSource) = 0;
    // Call this after the mission rows have been built. Rows take coinsAtLastWindowOpen as their
    // starting value, so marking earlier would leave them no difference to animate.
    virtual void MarkMissionsAsSeen() = 0;
    // True tells the calling window that the pact is bought and it can refresh or close; on false
    // it stays open and turns its buttons back on.
    virtual task::Task<bool> TryPurchase(std::string windowName, std::string openSource) = 0;
    // Only marks the claim; the caller grants and presents the mission's reward.
    virtual void ClaimMission(int missionIndex) = 0;
    // A consuming read: the caller that takes the number is the one that has to show it.
    virtual int32_t GetAndResetCoinsSinceLastBadgeDisplay() = 0;
    virtual bool IsMissionClaimed(int missionIndex) const = 0;
};

// The services are shared, but loop and broker are borrowed raw pointers that default to null.
// Whoever fills them in must keep both objects alive for as long as they are used.
struct EnergyPactDependencies {
    std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator;
    std::shared_ptr<Core::IWindowService> windows;
    std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
    std::shared_ptr<Shop::IPurchaseService> purchases;
    std::shared_ptr<Rewards::ICurrencyService> currency;
    std::shared_ptr<Shop::ISegmentationService> segmentation;
    std::shared_ptr<Rewards::IRewardService> rewards;
    std::shared_ptr<Core::ISaveService> save;
    std::shared_ptr<UI::BadgeService> badges;
    std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
    platform::FrameLoop* loop = nullptr;
    rx::MessageBroker* broker = nullptr;
};

// The calendar's energy pact: every coin landing on the coin counter during a
// run fills a track of missions; a real-money purchase unlocks their energy,
// and a bought run hands out what was left unclaimed when it ends.
class EnergyPactService final : public IEnergyPactService,
                                public CalendarPromotionService<EnergyPactDependencies, EnergyPactSaveData> {
public:
    static constexpr const char* FEATURE_NAME = "EnergyPactPromotion";
    static constexpr const char* ENABLED_KEY = "energy_pact_promotion_enabled";
    static constexpr const char* MIN_LEVEL_KEY = "energy_pact_promotion_min_level";
    static constexpr int DEFAULT_MIN_LEVEL = 12;
    static constexpr const char* CONFIG_ID = "energy_pact_config_base";
    static constexpr const char* kBadgeAddress = "EnergyPactBadge";
    static constexpr int kBadgePriority = 960;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    explicit EnergyPactService(Dependencies dependencies);
    ~EnergyPactService() override;

    const rx::IReadOnlyReactiveProperty<bool>& isEnergyPactActiveRx() const override { return _isActiveRx; }
    const rx::IReadOnlyReactiveProperty<bool>& isRedDotActiveRx() const override { return _isRedDotActiveRx; }
    // AsObservable gives listeners the stream without the subject behind it, so raising the event
    // stays in the service's hands.
    rx::Observable<rx::Unit> onCoinsGainedRx() const override { return _onCoinsGained.AsObservable(); }
    Core::TimerV2* timer() const override { return _timer.get(); }
    const std::optional<EnergyPactConfig>& currentConfig() const override { return _config; }
    // Points into _config, so the pointer becomes invalid when _config is reset or replaced. Fetch
    // it again for each use and don't keep it across an await.
    const std::vector<EnergyPactMissionData>* missions() const override { return _config ? &_config->missions : nullptr; }
    int32_t totalCoinsCollected() const override { return _save.totalCoinsCollected; }
    int32_t coinsAtLastWindowOpen() const override { return _save.coinsAtLastWindowOpen; }
    bool isPurchased() const override { return _save.isPurchased; }
    void ShowWindowEnqueue(std::string openSource) override;
    void MarkMissionsAsSeen() override { _save.coinsAtLastWindowOpen = _save.totalCoinsCollected; }
    task::Task<bool> TryPurchase(std::string windowName, std::string openSource) override;
    void ClaimMission(int missionIndex) override;
    int32_t GetAndResetCoinsSinceLastBadgeDisplay() override;
    bool IsMissionClaimed(int missionIndex) const override;

    void TryActivate(const Flow::Calendar::CalendarEventData* run) override;

    // Neither this nor CompletedCount is in IEnergyPactService. The views compare
    // totalCoinsCollected with targetCoins themselves, so a change to the completion rule has to
    // be made there as well.
    bool IsMissionCompleted(int missionIndex) const;
    int CompletedCount() const;

private:
    // Two flags give three states: neither set means no run was started, isInited alone means a
    // run is open, and both together mean it has ended.
    bool IsOpen() const { return _save.isInited && !_save.isCompleted; }
    bool IsRunning() const;
    bool AllClaimed() const;
    void Judge(const Flow::Calendar::CalendarEventData* run);
    void Resume(const Flow::Calendar::CalendarEventData* run);
    void Begin(const Flow::Calendar::CalendarEventData& run);
    void Activate(int variantIndex, Core::DateTime finishDate, bool isCheat, bool withAutoOpen);
    void RunEnergyPact(bool withAutoOpen);
    void RestoreConfig();
    void UpdateRedDot();
    void TryCompleteEvent(bool withChallengeOverWindow);
    bool LateDelivery();
    // The flows are static and take a weak token beside the raw self, so that after an await the
    // body can test the token before it touches self. Strings are passed by value because the
    // coroutine frame has to own them across suspension.
    static task::Task<void> ShowMainWindow(std::weak_ptr<bool> alive, EnergyPactService* self, std::string openSource);
    static task::Task<void> EndFlow(std::weak_ptr<bool> alive, EnergyPactService* self, bool withChallengeOverWindow);
    static task::Task<void> TryGrantUnclaimedRewards(std::weak_ptr<bool> alive, EnergyPactService* self, bool withEnqueue);
    static task::Task<bool> Purchase(std::weak_ptr<bool> alive, EnergyPactService* self, std::string windowName,
                                     std::string openSource);

    std::shared_ptr<EnergyPactBalance> _balance;
    std::optional<EnergyPactConfig> _config;
    rx::ReactiveProperty<bool> _isActiveRx{false};
    rx::ReactiveProperty<bool> _isRedDotActiveRx{false};
    rx::Subject<rx::Unit> _onCoinsGained;
    // timer() hands out this pointer without ownership. Replacing the timer leaves older pointers
    // dangling, so views ask for it again when a run becomes active.
    std::unique_ptr<Core::TimerV2> _timer;
    bool _isEndFlowRunning = false;
    std::optional<Flow::Calendar::CalendarEventData> _heldRun;
    // Declared last and therefore destroyed first among these members, while the subject, the
    // reactive properties and the timer still exist.
    rx::CompositeDisposable _eventSubscriptions;
};

} // namespace Orchardy::Scripts::Promotions
