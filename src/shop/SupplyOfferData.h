#pragma once
#include "core/save/SavedEnum.h"
#include "rewards/records/RewardData.h"

#include <array>
#include <cstdint>

namespace Orchardy::Scripts::Shop {

enum class EPurchaseType : int32_t { Free = 0, Advertisement = 1, Gems = 2, RealMoney = 3 };

// One offer of the daily supplies, the flash sales or the sticker packs:
// what it sells (`reward.id()` is the item id), how it is paid, how many
// purchases are left today and, for an advert offer, the adverts per
// purchase (0 reads as 1) and those already watched toward the next.
struct SupplyOfferData {
    EPurchaseType purchaseType = EPurchaseType::Free;
    int32_t price = 0;
    int32_t countLeft = 0;
    Rewards::RewardData reward;
    int32_t adsRequired = 0;
    int32_t adsWatched = 0;
};

} // namespace Orchardy::Scripts::Shop

namespace Orchardy::Scripts::Core {
template <>
struct SavedEnumValues<Shop::EPurchaseType> {
    static constexpr std::array values{
        Shop::EPurchaseType::Free,
        Shop::EPurchaseType::Advertisement,
        Shop::EPurchaseType::Gems,
        Shop::EPurchaseType::RealMoney};
    static constexpr const char* name = "purchase type";
};
} // namespace Orchardy::Scripts::Core
