#pragma once
#include "shop/SupplyOfferData.h"
#include "shop/model/ShopBalanceData.h"

#include <memory>
#include <optional>
#include <vector>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}

namespace Orchardy::Scripts::Shop {

// The three daily supply slots: slot 0 free, slots 1 and 2 for adverts, or
// for gems from the gem slots while rewarded adverts are switched off. One
// bad slot leaves no daily supplies at all. Reads the balance at every roll.
class DailySupplyBalance {
public:
    static constexpr const char* REMOTE_KEY = "shop_daily_supply_balance";
    static constexpr size_t SLOT_COUNT = 3;
    static constexpr size_t GEM_SLOT_COUNT = 2;

    explicit DailySupplyBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig);

    // Reports an empty result.
    std::vector<SupplyOfferData> Roll(bool isStickerCollectionActive, bool isRewardAdEnabled) const;

    static std::vector<SupplyOfferData> Roll(const std::optional<Data::DailySupplyBalanceData>& record,
                                             bool isStickerCollectionActive, bool isRewardAdEnabled);
    static EPurchaseType GetPurchaseType(size_t slot, bool isRewardAdEnabled);

private:
    std::shared_ptr<Core::IRemoteConfigService> _remoteConfig;
};

} // namespace Orchardy::Scripts::Shop
