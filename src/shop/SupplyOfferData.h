#pragma once
#include "rewards/records/RewardData.h"

#include <cstdint>

namespace Orchardy::Scripts::Shop {

enum class EPurchaseType : int32_t { Free = 0, Advertisement = 1, Gems = 2, RealMoney = 3 };

// One flash-sale offer of the shop: what it sells (`reward.id()` is the item
// id), how it is paid and how many purchases are left.
struct SupplyOfferData {
    EPurchaseType purchaseType = EPurchaseType::Free;
    int32_t price = 0;
    int32_t countLeft = 0;
    Rewards::RewardData reward;
};

} // namespace Orchardy::Scripts::Shop
