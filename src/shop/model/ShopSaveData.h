#pragma once
#include "core/time/DateTime.h"
#include "shop/SupplyOfferData.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Shop {

// The daily counter of one magic bundle.
struct ShopBundleOfferData {
    ShopBundleOfferData() = default;
    ShopBundleOfferData(std::string offerId, int32_t countTotal, int32_t countLeft)
        : offerId(std::move(offerId)), countTotal(countTotal), countLeft(countLeft) {}

    std::string offerId;
    int32_t countTotal = 0;
    int32_t countLeft = 0;
    // Records of older versions named the bundle by the SKU of an embedded
    // real-money offer instead of an offer id; read, never written.
    std::optional<std::string> realMoneyOfferSku;

    // A missing offer id takes the old offer's SKU; the old offer goes.
    void MigrateLegacy();
};

// One offer list of the record; null while the record holds none.
using SupplyOfferList = std::shared_ptr<std::vector<SupplyOfferData>>;

// The shop's record, "ShopService". The lists are the live ones: the shop's
// views and its purchases act on these very offers.
struct ShopSaveData {
    bool isFlashSalesRequestedOnce = false;
    // Null entries stand for entries a record held as null.
    std::optional<std::vector<std::optional<ShopBundleOfferData>>> dailyBundles;
    SupplyOfferList dailySupplyOffers;
    SupplyOfferList stickerPackOffers;
    SupplyOfferList flashSaleOffers;
    int32_t flashSalesRefreshAdsWatched = 0;
    // The UTC date (00:00) of the last daily reset.
    Core::DateTime dailySupplyLastResetDate;
    bool isShopVisitedToday = false;
    std::vector<std::string> firstPurchaseBonusUsedOfferIds;
};

void to_json(nlohmann::json& j, const SupplyOfferData& d);
void from_json(const nlohmann::json& j, SupplyOfferData& d);
void to_json(nlohmann::json& j, const ShopBundleOfferData& d);
void from_json(const nlohmann::json& j, ShopBundleOfferData& d);
void to_json(nlohmann::json& j, const ShopSaveData& d);
void from_json(const nlohmann::json& j, ShopSaveData& d);

// Progress of offers that take several adverts per purchase.
struct AdProgress {
    // Counts one advert more; true (and the count back at 0) when that completes the purchase.
    static bool RegisterWatched(int32_t& adsWatched, int32_t adsRequired);
    // The progress a new requirement keeps: all of it while below, else none.
    static int32_t Carry(int32_t adsWatched, int32_t adsRequired);
    // A new day's advert slots keep the progress of the same slots of the day before.
    static void CarryDailySupplies(const std::vector<SupplyOfferData>* previous, std::vector<SupplyOfferData>& rolled);
};

} // namespace Orchardy::Scripts::Shop
