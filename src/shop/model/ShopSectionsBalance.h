#pragma once
#include "shop/SupplyOfferData.h"
#include "shop/model/GemOfferData.h"
#include "shop/model/ShopBalanceData.h"

#include <memory>
#include <optional>
#include <vector>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}

namespace Orchardy::Scripts::Shop {

// The booster, sticker-pack and flash-sale sections' balances. One bad entry
// empties its whole section; every call reads and checks the value again.
class ShopSectionsBalance {
public:
    static constexpr const char* BOOSTERS_KEY = "shop_boosters_balance";
    static constexpr const char* STICKER_PACKS_KEY = "shop_sticker_packs_balance";
    static constexpr const char* FLASH_SALES_KEY = "shop_flash_sales_balance";
    static constexpr size_t BOOSTER_COUNT = 3;
    static constexpr size_t STICKER_PACK_COUNT = 3;
    static constexpr size_t MAX_FLASH_GEM_SLOTS = 5;

    explicit ShopSectionsBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig);

    // Each reports an empty (or no) result.
    std::vector<GemOfferData> GetBoosters() const;
    // `saved`: the stored sticker-pack offers, whose counts today's limits cap.
    std::vector<SupplyOfferData> GetStickerPacks(const std::vector<SupplyOfferData>* saved) const;
    std::optional<Data::FlashSalesBalanceData> GetFlashSales() const;

    static std::vector<GemOfferData> ReadBoosters(const std::optional<Data::BoostersBalanceData>& record);
    static std::vector<SupplyOfferData> ReadStickerPacks(const std::optional<Data::StickerPacksBalanceData>& record,
                                                         const std::vector<SupplyOfferData>* saved);
    static bool IsValid(const std::optional<Data::FlashSalesBalanceData>& record);

private:
    std::shared_ptr<Core::IRemoteConfigService> _remoteConfig;
};

} // namespace Orchardy::Scripts::Shop
