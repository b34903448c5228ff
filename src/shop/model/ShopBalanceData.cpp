#include "shop/model/ShopBalanceData.h"

#include "shop/purchases/RewardJson.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Shop::Data {

namespace {

// The value under `key` unless it is missing or null.
const nlohmann::json* Field(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

void ReadInt(const nlohmann::json& j, const char* key, int32_t& out) {
    if (const auto* v = Field(j, key)) out = v->get<int32_t>();
}

std::optional<Rewards::RewardData> ReadReward(const nlohmann::json& j, const char* key, int32_t defaultAmount = 1) {
    const auto* v = Field(j, key);
    return v ? RewardJson::ToReward(*v, defaultAmount) : std::nullopt;
}

template <class T>
std::vector<std::optional<T>> ReadList(const nlohmann::json& j, const char* key) {
    std::vector<std::optional<T>> list;
    const auto* v = Field(j, key);
    if (!v) return list;
    for (const auto& entry : v->get_ref<const nlohmann::json::array_t&>())
        list.push_back(entry.is_null() ? std::nullopt : std::optional<T>(entry.get<T>()));
    return list;
}

} // namespace

std::optional<Rewards::RewardData> DailySupplySlotData::GetReward(bool isStickerCollectionActive) const {
    if (!reward) return std::nullopt;
    if (reward->type() != "StickerPack" || isStickerCollectionActive) return reward;
    return rewardWithoutStickers;
}

void from_json(const nlohmann::json& j, DailySupplySlotData& d) {
    d = {};
    ReadInt(j, "adsRequired", d.adsRequired);
    d.reward = ReadReward(j, "reward");
    d.rewardWithoutStickers = ReadReward(j, "rewardWithoutStickers", 0);
}

void from_json(const nlohmann::json& j, DailySupplyGemSlotData& d) {
    d = {};
    ReadInt(j, "price", d.price);
    d.reward = ReadReward(j, "reward");
}

void from_json(const nlohmann::json& j, DailySupplyBalanceData& d) {
    d = {};
    d.slots = ReadList<DailySupplySlotData>(j, "slots");
    d.gemSlots = ReadList<DailySupplyGemSlotData>(j, "gemSlots");
}

void from_json(const nlohmann::json& j, BoosterOfferData& d) {
    d = {};
    if (const auto* v = Field(j, "offerId")) d.offerId = v->get<std::string>();
    ReadInt(j, "price", d.price);
    d.reward = ReadReward(j, "reward");
}

void from_json(const nlohmann::json& j, BoostersBalanceData& d) { d.offers = ReadList<BoosterOfferData>(j, "offers"); }

void from_json(const nlohmann::json& j, StickerPackOfferData& d) {
    d = {};
    ReadInt(j, "price", d.price);
    ReadInt(j, "dailyLimit", d.dailyLimit);
    d.reward = ReadReward(j, "reward");
}

void from_json(const nlohmann::json& j, StickerPacksBalanceData& d) {
    d.offers = ReadList<StickerPackOfferData>(j, "offers");
}

void from_json(const nlohmann::json& j, FlashSalesSlotData& d) {
    d = {};
    ReadInt(j, "maxItemPrice", d.maxItemPrice);
    ReadInt(j, "purchases", d.purchases);
}

void from_json(const nlohmann::json& j, FlashSalesBalanceData& d) {
    d = {};
    ReadInt(j, "refreshAdsRequired", d.refreshAdsRequired);
    ReadInt(j, "familiarQuestChancePercent", d.familiarQuestChancePercent);
    if (auto it = j.find("adSlot"); it != j.end())
        d.adSlot = it->is_null() ? std::nullopt : std::optional<FlashSalesSlotData>(it->get<FlashSalesSlotData>());
    if (auto it = j.find("gemSlots"); it != j.end())
        d.gemSlots = it->is_null() ? std::nullopt
                                   : std::optional<std::vector<std::optional<FlashSalesSlotData>>>(
                                         ReadList<FlashSalesSlotData>(j, "gemSlots"));
}

} // namespace Orchardy::Scripts::Shop::Data
