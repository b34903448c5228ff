/*
 * Writes the shop's saved state to JSON, reads it back and keeps the counts of watched adverts.
 * Readers start from defaults and skip missing or null fields, so saves that lack a field still
 * load. The keys in each to_json and from_json pair have to match, or a field silently falls back
 * to its default. The old bundle form is read but not written; MigrateLegacy moves its SKU into
 * the offer id.
 */
#include "shop/model/ShopSaveData.h"

#include "core/time/DateTimeJson.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Shop {

namespace {

// The target keeps its value when the key is missing or null, so callers set the default first.
template <class T>
void ReadField(const nlohmann::json& j, const char* key, T& target) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(target);
}

// A list with a null entry reads as no list: the shop renews a missing list
// instead of selling around a hole.
SupplyOfferList ReadOffers(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    // No list and an empty list are different results: a missing key gives null, while an empty
    // array gives a list with no offers.
    if (it == j.end() || !it->is_array()) return nullptr;
    auto list = std::make_shared<std::vector<SupplyOfferData>>();
    for (const auto& entry : *it) {
        if (entry.is_null()) return nullptr;
        list->push_back(entry.get<SupplyOfferData>());
    }
    return list;
}

// Keeps that difference in the save: null for no list, an empty array for an empty one.
nlohmann::json WriteOffers(const SupplyOfferList& list) { return list ? nlohmann::json(*list) : nlohmann::json(nullptr); }

} // namespace

void to_json(nlohmann::json& j, const SupplyOfferData& d) {
    // The purchase type is saved as its number, so changing the enum's numeric values would change
    // the meaning of existing saves.
    j = nlohmann::json{{"purchaseType", static_cast<int32_t>(d.purchaseType)},
                       {"price", d.price},
                       {"reward", d.reward},
                       {"countLeft", d.countLeft},
                       {"adsRequired", d.adsRequired},
                       {"adsWatched", d.adsWatched}};
}

void from_json(const nlohmann::json& j, SupplyOfferData& d) {
    d = {};
    // Read as 64 bits, so a number too large for the saved 32-bit form reaches the enum check
    // without being narrowed. A missing type is passed on as 0.
    int64_t type = 0;
    ReadField(j, "purchaseType", type);
    d.purchaseType = Core::SavedEnumFrom<EPurchaseType>(type, "purchaseType");
    ReadField(j, "price", d.price);
    ReadField(j, "reward", d.reward);
    ReadField(j, "countLeft", d.countLeft);
    ReadField(j, "adsRequired", d.adsRequired);
    ReadField(j, "adsWatched", d.adsWatched);
}

// An offer id already present wins over the old SKU. The SKU is cleared in either case, so a
// second call changes nothing.
void ShopBundleOfferData::MigrateLegacy() {
    if (offerId.empty() && realMoneyOfferSku) offerId = *realMoneyOfferSku;
    realMoneyOfferSku.reset();
}

// realMoneyOfferSku is not written, so MigrateLegacy has to run before an old entry is saved
// again, or its SKU is lost.
void to_json(nlohmann::json& j, const ShopBundleOfferData& d) {
    j = nlohmann::json{{"offerId", d.offerId}, {"countTotal", d.countTotal}, {"countLeft", d.countLeft}};
}

void from_json(const nlohmann::json& j, ShopBundleOfferData& d) {
    d = {};
    ReadField(j, "offerId", d.offerId);
    ReadField(j, "countTotal", d.countTotal);
    ReadField(j, "countLeft", d.countLeft);
    if (auto it = j.find("realMoneyOfferData"); it != j.end() && it->is_object()) {
        std::string sku;
        ReadField(*it, "sku", sku);
        d.realMoneyOfferSku = sku;
    }
}

void to_json(nlohmann::json& j, const ShopSaveData& d) {
    j = nlohmann::json::object();
    j["isFlashSalesRequestedOnce"] = d.isFlashSalesRequestedOnce;
    if (d.dailyBundles) {
        auto& list = j["dailyBundles"] = nlohmann::json::array();
        // Empty entries are written as null and read back as such, so each bundle keeps its
        // position, whereas a null entry in an offer list discards that whole list.
        for (const auto& entry : *d.dailyBundles) list.push_back(entry ? nlohmann::json(*entry) : nlohmann::json(nullptr));
    } else {
        j["dailyBundles"] = nullptr;
    }
    j["dailySupplyOffers"] = WriteOffers(d.dailySupplyOffers);
    j["stickerPackOffers"] = WriteOffers(d.stickerPackOffers);
    j["flashSaleOffers"] = WriteOffers(d.flashSaleOffers);
    j["flashSalesRefreshAdsWatched"] = d.flashSalesRefreshAdsWatched;
    j["dailySupplyLastResetDate"] = d.dailySupplyLastResetDate;
    j["isShopVisitedToday"] = d.isShopVisitedToday;
    j["firstPurchaseBonusUsedOfferIds"] = d.firstPurchaseBonusUsedOfferIds;
}

void from_json(const nlohmann::json& j, ShopSaveData& d) {
    d = {};
    ReadField(j, "isFlashSalesRequestedOnce", d.isFlashSalesRequestedOnce);
    if (auto it = j.find("dailyBundles"); it != j.end() && it->is_array()) {
        d.dailyBundles.emplace();
        for (const auto& entry : *it)
            d.dailyBundles->push_back(entry.is_null() ? std::nullopt
                                                      : std::optional<ShopBundleOfferData>(entry.get<ShopBundleOfferData>()));
    }
    d.dailySupplyOffers = ReadOffers(j, "dailySupplyOffers");
    d.stickerPackOffers = ReadOffers(j, "stickerPackOffers");
    d.flashSaleOffers = ReadOffers(j, "flashSaleOffers");
    ReadField(j, "flashSalesRefreshAdsWatched", d.flashSalesRefreshAdsWatched);
    ReadField(j, "dailySupplyLastResetDate", d.dailySupplyLastResetDate);
    ReadField(j, "isShopVisitedToday", d.isShopVisitedToday);
    ReadField(j, "firstPurchaseBonusUsedOfferIds", d.firstPurchaseBonusUsedOfferIds);
}

// Returns true when this advert completes the requirement, and starts the count again. With 3
// required, the count goes 1, 2, then 0 with true; with 1 or less, every advert completes it.
bool AdProgress::RegisterWatched(int32_t& adsWatched, int32_t adsRequired) {
    const int32_t sum = adsWatched + 1;
    if (sum >= adsRequired) {
        adsWatched = 0;
        return true;
    }
    adsWatched = sum;
    return false;
}

// Keeps a carried count below the requirement: 2 watched stays 2 when 3 are required, but becomes
// 0 when only 2 are.
int32_t AdProgress::Carry(int32_t adsWatched, int32_t adsRequired) { return adsWatched < adsRequired ? adsWatched : 0; }

void AdProgress::CarryDailySupplies(const std::vector<SupplyOfferData>* previous, std::vector<SupplyOfferData>& rolled) {
    // Slots are matched by position, so lists of different length carry nothing over.
    if (!previous || previous->size() != rolled.size()) return;
    for (size_t i = 0; i < rolled.size(); ++i) {
        const auto& before = (*previous)[i];
        // Progress moves only between two advert offers and is measured against the new
        // requirement.
        if (before.purchaseType == EPurchaseType::Advertisement && rolled[i].purchaseType == EPurchaseType::Advertisement)
            rolled[i].adsWatched = Carry(before.adsWatched, rolled[i].adsRequired);
    }
}

} // namespace Orchardy::Scripts::Shop
