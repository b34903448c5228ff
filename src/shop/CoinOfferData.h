#pragma once
#include "rewards/records/PendingRewardData.h"

#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Shop {

// An offer paid in coins: the offer id is also the spending reason.
struct CoinOfferData {
    std::string offerId;
    Rewards::PendingRewardData reward;
    int32_t price = 0;
};

} // namespace Orchardy::Scripts::Shop
