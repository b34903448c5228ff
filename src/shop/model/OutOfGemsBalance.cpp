/*
 * Reads the gem packs on sale from remote configuration and grants late deliveries of them.
 * offers() filters the record and keeps the result, and both delivery methods look their SKU up in
 * that list. A grant asks whether the first-purchase bonus is available, registers one reward with
 * the bonus added to its count, and only then marks the bonus as used and grants.
 */
#include "shop/model/OutOfGemsBalance.h"

#include "data/remote_config/IRemoteConfigService.h"
#include "data/remote_config/RemoteConfigJson.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "shop/purchases/JsonFields.h"
#include "shop/purchases/RewardJson.h"
#include "core/reporting/DebugExtension.h"

#include <algorithm>

namespace Orchardy::Scripts::Shop {

using JsonFields::IsBlank;
using JsonFields::TextAt;

namespace Data {

void from_json(const nlohmann::json& j, OutOfGemsOfferData& d) {
    d = {};
    d.offerId = TextAt(j, "offerId");
    d.skuBase = TextAt(j, "skuBase");
    d.benefitPercent = JsonFields::IntAt(j, "benefitPercent", 0);
    d.firstPurchaseBonus = JsonFields::IntAt(j, "firstPurchaseBonus", 0);
    // A pack without this key keeps an empty reward and is dropped by Read.
    if (auto it = j.find("reward"); it != j.end()) d.reward = RewardJson::ToReward(*it);
}

void from_json(const nlohmann::json& j, OutOfGemsBalanceData& d) {
    d.offers = JsonFields::ListAt<OutOfGemsOfferData>(j, "offers");
}

} // namespace Data

OutOfGemsBalance::OutOfGemsBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                                   std::shared_ptr<Rewards::IRewardService> rewardService, FirstPurchaseBonus firstPurchaseBonus)
    : _remoteConfig(std::move(remoteConfig)),
      _rewardService(std::move(rewardService)),
      _firstPurchaseBonus(std::move(firstPurchaseBonus)) {}

// Packs in the result hold a reward, so for them GetReward never falls back to its placeholder
// with an empty id.
std::vector<Data::OutOfGemsOfferData> OutOfGemsBalance::Read(const std::optional<Data::OutOfGemsBalanceData>& record) {
    std::vector<Data::OutOfGemsOfferData> offers;
    if (!record) return offers;
    for (const auto& offer : record->offers)
        if (offer && !IsBlank(offer->offerId) && !IsBlank(offer->skuBase) && offer->reward) offers.push_back(*offer);
    return offers;
}

// The pointer leads into the list passed in and is good only while that list is unchanged. With a
// repeated SKU the first pack wins.
const Data::OutOfGemsOfferData* OutOfGemsBalance::Find(const std::vector<Data::OutOfGemsOfferData>& offers,
                                                       const std::string& sku) {
    if (sku.empty()) return nullptr;
    auto it = std::find_if(offers.begin(), offers.end(), [&](const auto& o) { return o.skuBase == sku; });
    return it == offers.end() ? nullptr : &*it;
}

const std::vector<Data::OutOfGemsOfferData>& OutOfGemsBalance::offers() {
    static const std::vector<Data::OutOfGemsOfferData> kNoOffers;
    if (_offers) return *_offers;
    // Until remote configuration has loaded, OwnsSku and GrantLateDelivery therefore answer false
    // for any SKU.
    if (!_remoteConfig || _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded) return kNoOffers;
    _offers = Read(_remoteConfig->GetJsonValue<Data::OutOfGemsBalanceData>(REMOTE_KEY));
    // The empty list is already stored here, so this is reported once.
    if (_offers->empty())
        Core::DebugExtension::ReportErrorAsException(
            "RemoteConfig key 'out_of_gems_balance' has no offers: no gem pack is on sale");
    return *_offers;
}

bool OutOfGemsBalance::OwnsSku(const std::string& sku) { return Find(offers(), sku) != nullptr; }

bool OutOfGemsBalance::GrantLateDelivery(const std::string& sku) {
    const auto* offer = Find(offers(), sku);
    if (!offer || !_rewardService) return false;
    // The callback may be unset, and calling an empty std::function throws. Without it there is no
    // bonus.
    const bool withBonus = _firstPurchaseBonus.isAvailable && _firstPurchaseBonus.isAvailable(*offer);
    const int32_t bonus = withBonus ? offer->firstPurchaseBonus : 0;
    const auto reward = offer->GetReward();
    // Pack and bonus go out as one reward: a count of 100 with a bonus of 50 registers 150, or 100
    // once the bonus is used.
    auto promise = _rewardService->Register(Rewards::RewardData(reward.id(), reward.count() + bonus, reward.type()));
    // A type without a controller fails at once: nothing was granted, so the
    // order stays pending and the bonus waits for the delivery that lands.
    if (promise->isFailed()) return false;
    // Uses the answer taken before registering, so the mark agrees with the amount registered.
    if (withBonus && _firstPurchaseBonus.markUsed) _firstPurchaseBonus.markUsed(*offer);
    promise->Grant(true);
    return true;
}

} // namespace Orchardy::Scripts::Shop
