#pragma once
#include "rewards/records/RewardData.h"

#include <string>
#include <vector>

namespace Orchardy::Scripts::Shop {

// The No-Ads offer as "no_ads_offer_balance" sells it: a bundle under one base
// SKU that also ends interstitial adverts for good. Reading drops null entries
// and rewards with a blank id.
struct NoAdsOfferBalanceData {
    std::string skuBase;
    std::vector<Rewards::RewardData> rewards;

    const std::string& sku() const { return skuBase; }
    bool Sells(const std::string& storeSku) const { return !storeSku.empty() && storeSku == skuBase; }
    const std::vector<Rewards::RewardData>& GetRewards() const { return rewards; }
};

} // namespace Orchardy::Scripts::Shop
