/*
 * Reads the JSON of the shop's sections into their balance records and picks the reward a daily
 * supply slot gives. Readers of records with several fields first reset the target, then overwrite
 * what the JSON supplies, so the header's initial values serve as the defaults. The JSON library
 * finds the from_json overloads by argument type, so they have to stay in the namespace of their
 * records.
 */
#include "shop/model/ShopBalanceData.h"

#include "shop/purchases/JsonFields.h"
#include "shop/purchases/RewardJson.h"

namespace Orchardy::Scripts::Shop::Data {

namespace {

using JsonFields::Field;
using JsonFields::ListAt;

// The current value of out is the default: after the reset in the caller, a slot without
// "purchases" keeps 1.
void ReadInt(const nlohmann::json& j, const char* key, int32_t& out) { out = JsonFields::IntAt(j, key, out); }

std::optional<Rewards::RewardData> ReadReward(const nlohmann::json& j, const char* key, int32_t defaultAmount = 1) {
    const auto* v = Field(j, key);
    return v ? RewardJson::ToReward(*v, defaultAmount) : std::nullopt;
}

} // namespace

// The replacement stands in only for a sticker pack while the collection is inactive, and it may
// itself be empty. A slot without a main reward gives nothing, even if it has a replacement.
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
    d.slots = ListAt<DailySupplySlotData>(j, "slots");
    d.gemSlots = ListAt<DailySupplyGemSlotData>(j, "gemSlots");
}

void from_json(const nlohmann::json& j, BoosterOfferData& d) {
    d = {};
    d.offerId = JsonFields::TextAt(j, "offerId");
    ReadInt(j, "price", d.price);
    d.reward = ReadReward(j, "reward");
}

// No reset is needed, as the only field is overwritten.
void from_json(const nlohmann::json& j, BoostersBalanceData& d) { d.offers = ListAt<BoosterOfferData>(j, "offers"); }

void from_json(const nlohmann::json& j, StickerPackOfferData& d) {
    d = {};
    ReadInt(j, "price", d.price);
    ReadInt(j, "dailyLimit", d.dailyLimit);
    d.reward = ReadReward(j, "reward");
}

void from_json(const nlohmann::json& j, StickerPacksBalanceData& d) {
    d.offers = ListAt<StickerPackOfferData>(j, "offers");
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
    // Missing and null differ here: without the key the default slot stays (maxItemPrice 0,
    // purchases 1), while an explicit null removes the slot.
    if (auto it = j.find("adSlot"); it != j.end())
        d.adSlot = it->is_null() ? std::nullopt : std::optional<FlashSalesSlotData>(it->get<FlashSalesSlotData>());
    // Likewise, a missing key leaves an empty list and null leaves no list at all.
    if (auto it = j.find("gemSlots"); it != j.end())
        d.gemSlots = it->is_null() ? std::nullopt
                                   : std::optional<std::vector<std::optional<FlashSalesSlotData>>>(
                                         ListAt<FlashSalesSlotData>(j, "gemSlots"));
}

} // namespace Orchardy::Scripts::Shop::Data
