/*
 * Turns three remote-configuration records into offers the shop can sell, or into nothing when a
 * record is not fit for use. Each getter fetches its record through Read, passes it to a static
 * checker and reports a failure. The checkers touch no service, so their result depends on their
 * arguments alone. Nothing is cached here, so a caller that wants a stable list has to keep it.
 */
#include "shop/model/ShopSectionsBalance.h"

#include "data/remote_config/IRemoteConfigService.h"
#include "data/remote_config/RemoteConfigJson.h"
#include "shop/purchases/JsonFields.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orchardy::Scripts::Shop {

namespace {

using JsonFields::IsBlank;

template <class T>
std::optional<T> Read(const std::shared_ptr<Core::IRemoteConfigService>& remoteConfig, const char* key) {
    // With no service the result is nullopt, which the checkers treat like a broken record.
    return remoteConfig ? remoteConfig->GetJsonValue<T>(key) : std::nullopt;
}

} // namespace

ShopSectionsBalance::ShopSectionsBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig)
    : _remoteConfig(std::move(remoteConfig)) {}

// The partly built list is dropped at the first bad offer: two good offers and a third priced 0
// give an empty result, not two offers.
std::vector<GemOfferData> ShopSectionsBalance::ReadBoosters(const std::optional<Data::BoostersBalanceData>& record) {
    if (!record || record->offers.size() != BOOSTER_COUNT) return {};
    std::vector<GemOfferData> offers;
    for (const auto& offer : record->offers) {
        if (!offer || IsBlank(offer->offerId) || !offer->reward || offer->price < 1) return {};
        offers.push_back({offer->offerId, *offer->reward, offer->price});
    }
    return offers;
}

// Saved offers are matched by position, not by reward, so a slot whose reward has changed in the
// balance still takes over the old count.
std::vector<SupplyOfferData> ShopSectionsBalance::ReadStickerPacks(
    const std::optional<Data::StickerPacksBalanceData>& record, const std::vector<SupplyOfferData>* saved) {
    if (!record || record->offers.size() != STICKER_PACK_COUNT) return {};
    std::vector<SupplyOfferData> offers;
    for (size_t index = 0; index < STICKER_PACK_COUNT; ++index) {
        const auto& offer = record->offers[index];
        if (!offer || !offer->reward || offer->price < 1 || offer->dailyLimit < 1) return {};
        int32_t count = offer->dailyLimit;
        // The lower number wins: 5 left under a limit of 3 becomes 3, while 1 left stays 1. A slot
        // without a saved offer keeps the full limit.
        if (saved && index < saved->size()) count = std::min((*saved)[index].countLeft, offer->dailyLimit);
        SupplyOfferData data;
        data.purchaseType = EPurchaseType::Gems;
        data.price = offer->price;
        data.reward = *offer->reward;
        // A negative saved count passes the min above and is raised to 0 here.
        data.countLeft = std::max(0, count);
        offers.push_back(std::move(data));
    }
    return offers;
}

bool ShopSectionsBalance::IsValid(const std::optional<Data::FlashSalesBalanceData>& record) {
    // Has to come first, because the lines below dereference all three.
    if (!record || !record->adSlot || !record->gemSlots) return false;
    const auto& gemSlots = *record->gemSlots;
    if (gemSlots.empty() || gemSlots.size() > MAX_FLASH_GEM_SLOTS) return false;
    if (record->refreshAdsRequired < 1) return false;
    if (record->familiarQuestChancePercent < 0 || record->familiarQuestChancePercent > 100) return false;
    auto usable = [](const std::optional<Data::FlashSalesSlotData>& slot) {
        return slot && slot->maxItemPrice >= 1 && slot->purchases >= 1;
    };
    return usable(record->adSlot) && std::all_of(gemSlots.begin(), gemSlots.end(), usable);
}

std::vector<GemOfferData> ShopSectionsBalance::GetBoosters() const {
    auto offers = ReadBoosters(Read<Data::BoostersBalanceData>(_remoteConfig, BOOSTERS_KEY));
    // Empty can stand for failure because a good record gives exactly BOOSTER_COUNT offers.
    if (offers.empty())
        Core::DebugExtension::ReportErrorAsException(fmt::format(
            "RemoteConfig key '{}' does not hold {} valid offers: no boosters in the shop", BOOSTERS_KEY, BOOSTER_COUNT));
    return offers;
}

std::vector<SupplyOfferData> ShopSectionsBalance::GetStickerPacks(const std::vector<SupplyOfferData>* saved) const {
    auto offers = ReadStickerPacks(Read<Data::StickerPacksBalanceData>(_remoteConfig, STICKER_PACKS_KEY), saved);
    if (offers.empty())
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("RemoteConfig key '{}' does not hold {} valid offers: no sticker packs in the shop",
                        STICKER_PACKS_KEY, STICKER_PACK_COUNT));
    return offers;
}

std::optional<Data::FlashSalesBalanceData> ShopSectionsBalance::GetFlashSales() const {
    auto record = Read<Data::FlashSalesBalanceData>(_remoteConfig, FLASH_SALES_KEY);
    if (IsValid(record)) return record;
    Core::DebugExtension::ReportErrorAsException(
        fmt::format("RemoteConfig key '{}' is missing or broken: no flash sales in the shop", FLASH_SALES_KEY));
    return std::nullopt;
}

} // namespace Orchardy::Scripts::Shop
