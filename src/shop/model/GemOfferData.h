#pragma once
#include "rewards/records/RewardData.h"

#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Shop {

// One booster offer of the shop, paid in gems.
struct GemOfferData {
    std::string offerId;
    Rewards::RewardData reward;
    int32_t price = 0;
};

} // namespace Orchardy::Scripts::Shop
