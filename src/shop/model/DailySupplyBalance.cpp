/*
 * Turns the remote balance into either SLOT_COUNT offers or an empty list. The member Roll fetches
 * the record and passes it to the static Roll, which works on the record alone and reports
 * nothing. The slot index and the advert switch decide both the payment type and the list a reward
 * comes from, so GetPurchaseType and the choice in the loop must follow the same rule.
 */
#include "shop/model/DailySupplyBalance.h"

#include "data/remote_config/IRemoteConfigService.h"
#include "data/remote_config/RemoteConfigJson.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orchardy::Scripts::Shop {

DailySupplyBalance::DailySupplyBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig)
    : _remoteConfig(std::move(remoteConfig)) {}

EPurchaseType DailySupplyBalance::GetPurchaseType(size_t slot, bool isRewardAdEnabled) {
    if (slot == 0) return EPurchaseType::Free;
    return isRewardAdEnabled ? EPurchaseType::Advertisement : EPurchaseType::Gems;
}

std::vector<SupplyOfferData> DailySupplyBalance::Roll(const std::optional<Data::DailySupplyBalanceData>& record,
                                                      bool isStickerCollectionActive, bool isRewardAdEnabled) {
    if (!record || record->slots.size() != SLOT_COUNT) return {};
    // The gem list is checked just when it will be used; with adverts on, a wrong count there does
    // no harm.
    if (!isRewardAdEnabled && record->gemSlots.size() != GEM_SLOT_COUNT) return {};
    std::vector<SupplyOfferData> offers;
    for (size_t index = 0; index < SLOT_COUNT; ++index) {
        const bool fromGemSlot = index > 0 && !isRewardAdEnabled;
        std::optional<Rewards::RewardData> reward;
        int32_t price = 0;
        if (fromGemSlot) {
            // Slot 0 has no gem counterpart, hence the shift: offer 1 takes gemSlots[0] and offer
            // 2 takes gemSlots[1].
            const auto& gemSlot = record->gemSlots[index - 1];
            if (gemSlot) {
                reward = gemSlot->GetReward();
                price = gemSlot->price;
            }
        } else if (const auto& slot = record->slots[index]) {
            reward = slot->GetReward(isStickerCollectionActive);
        }
        if (!reward) return {};
        SupplyOfferData offer;
        offer.purchaseType = GetPurchaseType(index, isRewardAdEnabled);
        offer.price = price;
        offer.reward = *reward;
        offer.countLeft = 1;
        const auto& slot = record->slots[index];
        // An advert offer needs at least one view: 0 in the balance becomes 1, and 3 stays 3. Free
        // and gem offers get 0.
        offer.adsRequired = index > 0 && isRewardAdEnabled ? std::max(1, slot ? slot->adsRequired : 0) : 0;
        offer.adsWatched = 0;
        offers.push_back(std::move(offer));
    }
    return offers;
}

std::vector<SupplyOfferData> DailySupplyBalance::Roll(bool isStickerCollectionActive, bool isRewardAdEnabled) const {
    // Without a service the record is nullopt, which leads to the same empty result and report as
    // a bad balance.
    const auto record = _remoteConfig ? _remoteConfig->GetJsonValue<Data::DailySupplyBalanceData>(REMOTE_KEY)
                                      : std::nullopt;
    auto offers = Roll(record, isStickerCollectionActive, isRewardAdEnabled);
    if (offers.empty()) {
        std::string message = fmt::format("RemoteConfig key '{}' does not hold {} valid slots", REMOTE_KEY, SLOT_COUNT);
        if (!isRewardAdEnabled) message += fmt::format(" and {} valid gem slots", GEM_SLOT_COUNT);
        Core::DebugExtension::ReportErrorAsException(message + ": no Daily Supplies today");
    }
    return offers;
}

} // namespace Orchardy::Scripts::Shop
