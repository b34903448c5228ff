#pragma once
#include "rewards/records/PendingRewardData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Collections {

struct StarsShopOfferData {
    int32_t starsPrice = 0;
    std::vector<Rewards::PendingRewardData> rewards;
    // The offer's id: the source id of its grant and the id analytics carry.
    std::string chestId;
};

// The offers the stars shop sells for duplicate stars, cheapest first.
struct StarsShopConfig {
    std::vector<StarsShopOfferData> offersConfig;

    static StarsShopConfig Create();
};

} // namespace Orchardy::Scripts::Collections
