#pragma once
#include "rewards/records/RewardData.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Orchardy::Scripts::Promotions {

// One real-money bundle of a promotion's remote balance: a base SKU and the
// rewards its container "PurchaseRedelivery_<skuBase>" pays. Reading drops
// null entries and rewards with a blank id.
struct PromotionOfferData {
    std::string skuBase;
    std::vector<Rewards::RewardData> rewards;

    const std::string& sku() const { return skuBase; }
    bool Sells(const std::string& storeSku) const { return !storeSku.empty() && storeSku == skuBase; }
    const std::vector<Rewards::RewardData>& GetRewards() const { return rewards; }
    // A base SKU that is not blank and at least one reward.
    bool IsValid() const;
};

// {"skuBase", "rewards"}; a wrong type throws.
void from_json(const nlohmann::json& j, PromotionOfferData& d);

} // namespace Orchardy::Scripts::Promotions
