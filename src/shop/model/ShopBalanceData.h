#pragma once
#include "rewards/records/RewardData.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The remote balances of the shop's sections. A field missing from the JSON
// keeps its default; null counts as missing. A reward is kept only when its
// id is not blank, so "has a reward" is whether the optional holds one.
namespace Orchardy::Scripts::Shop::Data {

struct DailySupplySlotData {
    int32_t adsRequired = 0;
    std::optional<Rewards::RewardData> reward;
    // Used instead of a sticker-pack reward while the collection is inactive.
    std::optional<Rewards::RewardData> rewardWithoutStickers;

    bool hasRewardWithoutStickers() const { return rewardWithoutStickers.has_value(); }
    std::optional<Rewards::RewardData> GetReward(bool isStickerCollectionActive) const;
};

struct DailySupplyGemSlotData {
    int32_t price = 0;
    std::optional<Rewards::RewardData> reward;

    std::optional<Rewards::RewardData> GetReward() const { return reward; }
};

// "shop_daily_supply_balance"
struct DailySupplyBalanceData {
    std::vector<std::optional<DailySupplySlotData>> slots;
    // Slots 1 and 2 while rewarded adverts are switched off.
    std::vector<std::optional<DailySupplyGemSlotData>> gemSlots;
};

struct BoosterOfferData {
    std::string offerId;
    int32_t price = 0;
    std::optional<Rewards::RewardData> reward;
};

// "shop_boosters_balance"
struct BoostersBalanceData {
    std::vector<std::optional<BoosterOfferData>> offers;
};

struct StickerPackOfferData {
    int32_t price = 0;
    int32_t dailyLimit = 1;
    std::optional<Rewards::RewardData> reward;
};

// "shop_sticker_packs_balance"
struct StickerPacksBalanceData {
    std::vector<std::optional<StickerPackOfferData>> offers;
};

struct FlashSalesSlotData {
    // Highest bubble-pop cost (gems) of an item offered in the slot.
    int32_t maxItemPrice = 0;
    int32_t purchases = 1;
};

// "shop_flash_sales_balance"
struct FlashSalesBalanceData {
    int32_t refreshAdsRequired = 1;
    int32_t familiarQuestChancePercent = 0;
    std::optional<FlashSalesSlotData> adSlot = FlashSalesSlotData{};
    std::optional<std::vector<std::optional<FlashSalesSlotData>>> gemSlots = std::vector<std::optional<FlashSalesSlotData>>{};
};

void from_json(const nlohmann::json& j, DailySupplySlotData& d);
void from_json(const nlohmann::json& j, DailySupplyGemSlotData& d);
void from_json(const nlohmann::json& j, DailySupplyBalanceData& d);
void from_json(const nlohmann::json& j, BoosterOfferData& d);
void from_json(const nlohmann::json& j, BoostersBalanceData& d);
void from_json(const nlohmann::json& j, StickerPackOfferData& d);
void from_json(const nlohmann::json& j, StickerPacksBalanceData& d);
void from_json(const nlohmann::json& j, FlashSalesSlotData& d);
void from_json(const nlohmann::json& j, FlashSalesBalanceData& d);

} // namespace Orchardy::Scripts::Shop::Data
