/*
 * Builds the stars shop's fixed table of three offers in code.
 */
#include "collections/model/StarsShopConfig.h"

namespace Orchardy::Scripts::Collections {

StarsShopConfig StarsShopConfig::Create() {
    using Rewards::ERewardType;
    using Rewards::PendingRewardData;
    // Gives each offer the same two rewards, energy first and then a single pack.
    const auto offer = [](const char* chestId, int32_t price, int32_t energy, const char* pack) {
        return StarsShopOfferData{price,
                                  {PendingRewardData(ERewardType::EnergyCurrency, "EnergyCurrency1", energy),
                                   PendingRewardData(ERewardType::StickerPack, pack, 1)},
                                  chestId};
    };
    // Energy keeps pace with price at 5 stars a unit: 100 / 20, 200 / 40, 500 / 100.
    return StarsShopConfig{{offer("stars_shop_simple", 100, 20, "large_uncommon_pack"),
                            offer("stars_shop_enchanted", 200, 40, "large_rare_pack"),
                            offer("stars_shop_celestial", 500, 100, "large_epic_pack")}};
}

} // namespace Orchardy::Scripts::Collections
