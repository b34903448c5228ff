#pragma once
#include "rewards/records/RewardData.h"
#include "shop/purchases/IRealMoneyDeliveryHandler.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}
namespace Orchardy::Scripts::Rewards {
class IRewardService;
}

namespace Orchardy::Scripts::Shop {

namespace Data {

// One gem pack: a single reward sold under a base SKU, with the benefit its
// card shows and a bonus on the pack's first purchase (0: none).
struct OutOfGemsOfferData {
    std::string offerId;
    std::string skuBase;
    int32_t benefitPercent = 0;
    int32_t firstPurchaseBonus = 0;
    std::optional<Rewards::RewardData> reward;

    const std::string& sku() const { return skuBase; }
    Rewards::RewardData GetReward() const { return reward.value_or(Rewards::RewardData("", 1, "")); }
};

// "out_of_gems_balance"
struct OutOfGemsBalanceData {
    std::vector<std::optional<OutOfGemsOfferData>> offers;
};

void from_json(const nlohmann::json& j, OutOfGemsOfferData& d);
void from_json(const nlohmann::json& j, OutOfGemsBalanceData& d);

} // namespace Data

// The gem packs on sale, read once remote configuration has loaded, and
// the late deliveries of their SKUs, with the first-purchase bonus when the
// shop says it is still to be had.
class OutOfGemsBalance final : public IRealMoneyDeliveryHandler {
public:
    // Whether the pack's first-purchase bonus is still to be had, and the
    // marking of it as used; the mark comes only once the grant is under way,
    // so a refused delivery keeps the bonus for the next one.
    struct FirstPurchaseBonus {
        std::function<bool(const Data::OutOfGemsOfferData&)> isAvailable;
        std::function<void(const Data::OutOfGemsOfferData&)> markUsed;
    };

    static constexpr const char* REMOTE_KEY = "out_of_gems_balance";

    OutOfGemsBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                     std::shared_ptr<Rewards::IRewardService> rewardService, FirstPurchaseBonus firstPurchaseBonus);

    const std::vector<Data::OutOfGemsOfferData>& offers();
    bool OwnsSku(const std::string& sku) override;
    bool GrantLateDelivery(const std::string& sku) override;

    static std::vector<Data::OutOfGemsOfferData> Read(const std::optional<Data::OutOfGemsBalanceData>& record);
    static const Data::OutOfGemsOfferData* Find(const std::vector<Data::OutOfGemsOfferData>& offers,
                                                const std::string& sku);

private:
    std::shared_ptr<Core::IRemoteConfigService> _remoteConfig;
    std::shared_ptr<Rewards::IRewardService> _rewardService;
    FirstPurchaseBonus _firstPurchaseBonus;
    std::optional<std::vector<Data::OutOfGemsOfferData>> _offers;
};

} // namespace Orchardy::Scripts::Shop
