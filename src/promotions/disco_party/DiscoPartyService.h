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
#include "promotions/disco_party/DiscoPartyBalance.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Promotions {

struct DiscoPartyWindowData : Core::WindowData {};
struct DiscoPartyCompletedWindowData : Core::WindowData {};

// The record "DiscoPartyService"; claims, purchases and late deliveries save it.
struct DiscoPartySaveData {
    std::optional<std::vector<int>> claimedSlotIds;
    Core::DateTime eventEndDate{};
    bool hasClaimedFree = false;
    bool hasSpin = false;
    bool isActive = false;
    bool isCheatRun = false;
    int configVariant = 0;
    std::optional<std::string> configId;
    int priceCursor = 0;
    bool operator==(const DiscoPartySaveData&) const = default;
};
void to_json(nlohmann::json& json, const DiscoPartySaveData& save);
void from_json(const nlohmann::json& json, DiscoPartySaveData& save);

class IDiscoPartyService {
public:
    virtual ~IDiscoPartyService() = default;
    virtual const std::vector<Core::RewardsWithProbabilityData>& slots() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& hasSpinRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const = 0;
    virtual rx::Observable<rx::Unit> onFreeClaimRx() const = 0;
    virtual const Core::TimerV2& timer() const = 0;
    virtual int claimedCount() const = 0;
    virtual bool isFreeRewardClaimed() const = 0;
    virtual float GetTotalWeight() const = 0;
    // Draws and claims one slot; `slotId` is -1 and the result false when
    // nothing could be drawn. The promise is registered, not yet granted.
    virtual bool TryGetRandomReward(int& slotId, std::shared_ptr<Rewards::RewardPromise>& reward, bool isPaidSpin) = 0;
    virtual bool IsSlotClaimed(int slotId) const = 0;
    virtual std::string GetCurrentPrice() const = 0;
    virtual task::Task<void> BuySpin(std::string source) = 0;
    virtual void EnqueueMainWindow(std::string source) = 0;
};

struct DiscoPartyDependencies {
    std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator;
    std::shared_ptr<Core::IWindowService> windows;
    std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
    std::shared_ptr<Shop::IPurchaseService> purchases;
    std::shared_ptr<Core::ISaveService> save;
    std::shared_ptr<UI::BadgeService> badges;
    std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
    std::shared_ptr<const Core::ILoading> staticData;
    std::shared_ptr<Rewards::IRewardService> rewards;
    // A uniform float between both ends, both included; the game's
    // shared generator when none is given.
    std::function<float(float, float)> range;
    platform::FrameLoop* loop = nullptr;
    rx::MessageBroker* broker = nullptr;
};

// The calendar's disco party: a board of 12 slots, the first spin of a run
// free on slot 0, every further spin bought at the price of its position in
// the run and drawn by weight over the slots still unclaimed. The window
// plays the spins; this service never opens it by itself.
class DiscoPartyService final : public IDiscoPartyService,
                                public CalendarPromotionService<DiscoPartyDependencies, DiscoPartySaveData> {
public:
    static constexpr const char* FEATURE_NAME = "DiscoPartyPromotion";
    static constexpr const char* ENABLED_KEY = "disco_party_promotion_enabled";
    static constexpr const char* MIN_LEVEL_KEY = "disco_party_promotion_min_level";
    static constexpr int DEFAULT_MIN_LEVEL = 18;
    static constexpr const char* kBadgeAddress = "DiscoPartyBadge";
    static constexpr int kBadgePriority = 950;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    explicit DiscoPartyService(Dependencies dependencies);
    ~DiscoPartyService() override;

    const std::vector<Core::RewardsWithProbabilityData>& slots() const override { return _slots; }
    const rx::IReadOnlyReactiveProperty<bool>& hasSpinRx() const override { return _hasSpinRx; }
    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const override { return _isActiveRx; }
    rx::Observable<rx::Unit> onFreeClaimRx() const override { return _onFreeClaimRx.AsObservable(); }
    const Core::TimerV2& timer() const override { return *_timer; }
    int claimedCount() const override { return static_cast<int>(_claimed.size()); }
    bool isFreeRewardClaimed() const override { return _save.hasClaimedFree; }
    float GetTotalWeight() const override;
    bool TryGetRandomReward(int& slotId, std::shared_ptr<Rewards::RewardPromise>& reward, bool isPaidSpin) override;
    bool IsSlotClaimed(int slotId) const override { return _claimed.contains(slotId); }
    std::string GetCurrentPrice() const override;
    task::Task<void> BuySpin(std::string source) override;
    void EnqueueMainWindow(std::string source) override;

    void TryActivate(const Flow::Calendar::CalendarEventData* run) override;

    // The claims and the spin, kept apart while a board runs, written into the record.
    std::optional<DiscoPartySaveData> GetSave() override;
    void LoadSave(const DiscoPartySaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    // A protected run on the given board, for the developer's tools.
    void StartCheatRun(const std::string& configId, Core::DateTime endDate);

    bool isBoardRunning() const;
    std::string GetCurrentSku() const;
    DiscoPartyBalance& balance() { return *_balance; }

private:
    const DiscoPartyBoardBalanceData* FindSavedBoard();
    void Judge(std::optional<Flow::Calendar::CalendarEventData> run);
    void Resume(const Flow::Calendar::CalendarEventData* run);
    void Begin(const Flow::Calendar::CalendarEventData& run);
    void ActivateDiscoParty(const std::string& configId, Core::DateTime endDate, bool isCheat);
    void BuildSlots(const DiscoPartyBoardBalanceData& board);
    void StartEndTimer();
    void EndDiscoParty();
    std::optional<int> TryGetRandomSlot();
    std::optional<int> TryGetFreeSlot() const;
    void Claim(int slotId);
    // A bought spin rolled without the window: drawn, claimed and granted queued.
    void RollUnattended(const DiscoPartyBoardBalanceData& board);
    bool HandleLateDelivery();
    static task::Task<void> JudgeWhenLoaded(std::weak_ptr<bool> alive, DiscoPartyService* self,
                                            std::optional<Flow::Calendar::CalendarEventData> run);
    static task::Task<void> Buy(std::weak_ptr<bool> alive, DiscoPartyService* self, std::string source);
    static task::Task<void> ShowMainWindow(std::weak_ptr<bool> alive, std::shared_ptr<Core::IWindowService> windows,
                                           std::string source);

    std::shared_ptr<DiscoPartyBalance> _balance;
    std::optional<DiscoPartyConfig> _config;
    std::vector<Core::RewardsWithProbabilityData> _slots;
    std::set<int> _claimed;
    rx::ReactiveProperty<bool> _hasSpinRx{false};
    rx::ReactiveProperty<bool> _isActiveRx{false};
    rx::Subject<rx::Unit> _onFreeClaimRx;
    std::unique_ptr<Core::TimerV2> _timer;
    rx::CompositeDisposable _endSubscription;
};

} // namespace Orchardy::Scripts::Promotions
