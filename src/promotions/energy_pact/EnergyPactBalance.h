#pragma once
#include "rewards/records/RewardData.h"
#include "shop/purchases/IRealMoneyDeliveryHandler.h"
#include "shop/segment/EMonetizationSegment.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}

namespace Orchardy::Scripts::Promotions {

struct EnergyPactMissionData {
    int32_t targetCoins = 0;
    Rewards::RewardData reward;
};

// The track a running pact works with, resolved once when its run begins or
// is restored, so a balance changed mid-run never moves its targets or SKU.
struct EnergyPactConfig {
    int configIndex = 0;
    std::string sku;
    std::vector<EnergyPactMissionData> missions;

    int32_t GetTotalEnergyReward() const;
};

struct EnergyPactMissionBalanceData {
    int32_t targetCoins = 0;
    int32_t energy = 0;
};

struct EnergyPactVariantBalanceData {
    std::string id;
    std::string skuBase;
    // A null entry in the server's list stays none, so it can be reported.
    std::vector<std::optional<EnergyPactMissionBalanceData>> missions;

    const std::string& sku() const { return skuBase; }
    bool Sells(const std::string& storeSku) const { return !storeSku.empty() && storeSku == skuBase; }
    EnergyPactConfig ToConfig(int index) const;
};

struct EnergyPactSegmentsBalanceData {
    std::string nonPayer;
    std::string standardPayer;
    std::string standardPayerAfterPurchase;
    std::string highValuePayer;
};

struct EnergyPactBalanceData {
    EnergyPactSegmentsBalanceData segments;
    std::vector<std::optional<EnergyPactVariantBalanceData>> variants;

    // None for a value whose fields have the wrong types.
    static std::optional<EnergyPactBalanceData> FromJson(const nlohmann::json& value);
};

void to_json(nlohmann::json& out, const EnergyPactVariantBalanceData& variant);
void from_json(const nlohmann::json& in, EnergyPactVariantBalanceData& variant);

// The pact's remote tuning, read once per launch after remote configuration
// loaded, and the pact's real-money delivery handler.
class EnergyPactBalance final : public Shop::IRealMoneyDeliveryHandler {
public:
    static constexpr const char* REMOTE_KEY = "energy_pact_promotion_balance";

    EnergyPactBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig, std::function<bool()> lateDelivery);

    const std::optional<EnergyPactBalanceData>& data();

    bool OwnsSku(const std::string& sku) override;
    bool GrantLateDelivery(const std::string& sku) override;

    static int ChooseVariant(const EnergyPactBalanceData& data, Shop::EMonetizationSegment segment,
                             bool wasPreviousRunPurchased);
    static std::vector<std::string> Problems(const std::optional<EnergyPactBalanceData>& data);
    static bool IsValid(const std::optional<EnergyPactBalanceData>& data) { return Problems(data).empty(); }

private:
    std::shared_ptr<Core::IRemoteConfigService> _remoteConfig;
    std::function<bool()> _lateDelivery;
    std::optional<EnergyPactBalanceData> _data;
    bool _isRead = false;
};

} // namespace Orchardy::Scripts::Promotions
