#pragma once
#include "core/save/IManualPersistent.h"
#include "core/time/DateTime.h"
#include "core/windows/WindowData.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/task/Task.h"
#include "promotions/PromotionBalance.h"
#include "promotions/PromotionOfferData.h"
#include "promotions/PromotionServices.h"
#include "shop/purchases/PurchaseAnalyticData.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>

namespace Orchardy::Scripts::Promotions {

class IOutOfEnergyService;

// "energy_rush_balance": one bundle of exactly one reward, offered from the
// out-of-energy gem price `minEnergyPriceInGems` in a window that counts
// `windowSeconds` down.
struct EnergyRushBalanceData : PromotionOfferData {
    static constexpr const char* REMOTE_KEY = "energy_rush_balance";
    static constexpr const char* FEATURE = "Energy Rush";

    int32_t minEnergyPriceInGems = 1;
    int32_t windowSeconds = 1;

    static std::optional<EnergyRushBalanceData> FromJson(const nlohmann::json& json);
    static bool IsValid(const std::optional<EnergyRushBalanceData>& data);
    std::vector<const PromotionOfferData*> Offers() const { return {this}; }
};

using EnergyRushBalance = PromotionBalance<EnergyRushBalanceData>;

struct EnergyRushWindowData : Core::WindowData {};

// The record "EnergyRushService": when the pack's window last opened.
struct EnergyRushSaveData {
    Core::DateTime energyRushPackShownDate{};
    bool operator==(const EnergyRushSaveData&) const = default;
};
void to_json(nlohmann::json& json, const EnergyRushSaveData& save);
void from_json(const nlohmann::json& json, EnergyRushSaveData& save);

class IEnergyRushService {
public:
    virtual ~IEnergyRushService() = default;
    virtual const std::optional<EnergyRushBalanceData>& offer() = 0;
    virtual task::Task<bool> TryPurchaseEnergyRushPack(Shop::PurchaseAnalyticData analyticData) = 0;
    virtual bool GrantEnergyRushPack(bool isEnqueue) = 0;
    // The bundle's promise, registered at once after a purchase so a stop
    // before its grant pays it at the next launch; null without a container.
    virtual std::shared_ptr<Rewards::RewardPromise> RegisterEnergyRushPack() = 0;
};

// Once a UTC day, when the out-of-energy window closed unbought at a gem
// price of at least the balance's minimum, queues the energy rush window.
class EnergyRushService final : public IEnergyRushService,
                                public Core::ManualPersistent<EnergyRushSaveData>,
                                public di::IInitializable,
                                public di::IDisposable {
public:
    struct Dependencies {
        std::shared_ptr<Shop::IPurchaseService> purchases;
        std::shared_ptr<Core::IWindowService> windows;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator;
        std::shared_ptr<IOutOfEnergyService> outOfEnergy;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        std::shared_ptr<const Core::ILoading> staticData;
        std::shared_ptr<Rewards::IRewardService> rewards;
        rx::MessageBroker* broker = nullptr;
    };

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    explicit EnergyRushService(Dependencies dependencies);
    ~EnergyRushService() override;

    const std::optional<EnergyRushBalanceData>& offer() override { return _balance->data(); }
    task::Task<bool> TryPurchaseEnergyRushPack(Shop::PurchaseAnalyticData analyticData) override;
    bool GrantEnergyRushPack(bool isEnqueue) override;
    std::shared_ptr<Rewards::RewardPromise> RegisterEnergyRushPack() override;

    void Initialize() override;
    void Dispose() override;

    std::optional<EnergyRushSaveData> GetSave() override { return _save; }
    void LoadSave(const EnergyRushSaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    const EnergyRushSaveData& saveData() const { return _save; }
    const std::shared_ptr<EnergyRushBalance>& balance() const { return _balance; }

private:
    void OnOutOfEnergyClosedUnbought();
    static task::Task<void> ShowWindow(std::weak_ptr<bool> alive, EnergyRushService* self);

    Dependencies _d;
    std::shared_ptr<EnergyRushBalance> _balance;
    EnergyRushSaveData _save;
    rx::CompositeDisposable _subscriptions;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Promotions
