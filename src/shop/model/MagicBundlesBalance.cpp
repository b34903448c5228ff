/*
 * Turns the remote bundle balance into a list of sellable bundles, defines their reward containers
 * and grants them. Lookups by offer id or SKU go through offers(), which keeps the filtered list
 * from the first read after remote configuration has loaded, so a later configuration change does
 * not reach this object. Initialize watches both loading states and defines the containers once
 * both are ready. A late delivery enters by SKU, is granted from the same list and is then passed
 * to the callback.
 */
#include "shop/model/MagicBundlesBalance.h"

#include "core/loading/ILoading.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/remote_config/RemoteConfigJson.h"
#include "shop/purchases/RealMoneyBundle.h"
#include "shop/purchases/JsonFields.h"
#include "shop/purchases/RewardJson.h"
#include "core/reporting/DebugExtension.h"

#include <algorithm>

namespace Orchardy::Scripts::Shop {

using JsonFields::IsBlank;
using JsonFields::TextAt;

namespace Data {

void from_json(const nlohmann::json& j, MagicBundleOfferData& d) {
    d = {};
    d.offerId = TextAt(j, "offerId");
    d.skuBase = TextAt(j, "skuBase");
    d.dailyLimit = JsonFields::IntAt(j, "dailyLimit", 1);
    // Missing or null rewards leave the list empty, and Read then drops the bundle. Any other kind
    // of value throws the JSON library's type error.
    if (auto it = j.find("rewards"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw nlohmann::json::type_error::create(302, "rewards is not an array", &j);
        d.rewards = RewardJson::ToRewards(*it);
    }
}

void from_json(const nlohmann::json& j, MagicBundlesBalanceData& d) {
    d.offers = JsonFields::ListAt<MagicBundleOfferData>(j, "offers");
}

} // namespace Data

MagicBundlesBalance::MagicBundlesBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                                         std::shared_ptr<const Core::ILoading> staticData,
                                         std::shared_ptr<Rewards::IRewardService> rewardService,
                                         LateDelivery onLateDelivery, rx::MessageBroker* broker)
    : _remoteConfig(std::move(remoteConfig)),
      _staticData(std::move(staticData)),
      _rewardService(std::move(rewardService)),
      _onLateDelivery(std::move(onLateDelivery)),
      _broker(broker) {}

// Incomplete entries are left out one by one, so the rest of the balance still sells: of a null
// entry, one with a blank skuBase and one complete bundle, only the last is returned.
std::vector<Data::MagicBundleOfferData> MagicBundlesBalance::Read(
    const std::optional<Data::MagicBundlesBalanceData>& record) {
    std::vector<Data::MagicBundleOfferData> offers;
    if (!record) return offers;
    for (const auto& offer : record->offers)
        if (offer && !IsBlank(offer->offerId) && !IsBlank(offer->skuBase) && !offer->GetRewards().empty())
            offers.push_back(*offer);
    return offers;
}

const Data::MagicBundleOfferData* MagicBundlesBalance::Find(const std::vector<Data::MagicBundleOfferData>& offers,
                                                            const std::string& sku) {
    // Read already drops blank SKUs, but this static lookup also takes lists that did not come
    // from there.
    if (sku.empty()) return nullptr;
    auto it = std::find_if(offers.begin(), offers.end(), [&](const auto& o) { return o.skuBase == sku; });
    return it == offers.end() ? nullptr : &*it;
}

// A null service counts as loaded, so absent static data holds nothing up. Remote configuration is
// tested separately, because there null has to mean "not ready".
bool MagicBundlesBalance::IsLoaded(const std::shared_ptr<const Core::ILoading>& service) const {
    return !service || service->loadingState().Value() == Core::ELoadingState::Loaded;
}

const std::vector<Data::MagicBundleOfferData>& MagicBundlesBalance::offers() {
    static const std::vector<Data::MagicBundleOfferData> kNoOffers;
    if (_offers) return *_offers;
    // Nothing is stored before loading ends, so a later call tries again.
    if (!_remoteConfig || _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded) return kNoOffers;
    // An empty result is stored too, so the error below is reported once and not on every call.
    _offers = Read(_remoteConfig->GetJsonValue<Data::MagicBundlesBalanceData>(REMOTE_KEY));
    if (_offers->empty())
        Core::DebugExtension::ReportErrorAsException(
            "RemoteConfig key 'shop_magic_bundles_balance' has no offers: no Magic bundle is on sale");
    return *_offers;
}

void MagicBundlesBalance::Initialize() {
    // Either service may finish last, so the callback ignores the state it is given and lets
    // DefineContainers check both.
    auto check = [this](Core::ELoadingState) { DefineContainers(); };
    if (_staticData) _staticData->loadingState().Subscribe(check).AddTo(_subscriptions);
    if (_remoteConfig) _remoteConfig->loadingState().Subscribe(check).AddTo(_subscriptions);
    DefineContainers();
}

void MagicBundlesBalance::DefineContainers() {
    if (_containersDefined || !IsLoaded(_staticData) || !_remoteConfig ||
        _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded)
        return;
    // Set before the loop, so a nested or repeated call returns at once.
    _containersDefined = true;
    for (const auto& offer : offers()) RealMoneyBundle::DefineContainer(offer.skuBase, offer.GetRewards(), _broker);
}

const Data::MagicBundleOfferData* MagicBundlesBalance::GetOffer(const std::string& offerId) {
    const auto& list = offers();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.offerId == offerId; });
    return it == list.end() ? nullptr : &*it;
}

bool MagicBundlesBalance::Grant(const Data::MagicBundleOfferData& offer, bool isEnqueue) {
    return _rewardService && RealMoneyBundle::Grant(*_rewardService, offer.skuBase, offer.GetRewards(), isEnqueue, _broker);
}

bool MagicBundlesBalance::OwnsSku(const std::string& sku) { return Find(offers(), sku) != nullptr; }

bool MagicBundlesBalance::GrantLateDelivery(const std::string& sku) {
    // An unknown SKU gives false, as does one asked for before remote configuration has loaded.
    // The callback runs only after a successful grant.
    const auto* offer = Find(offers(), sku);
    if (!offer || !Grant(*offer, true)) return false;
    if (_onLateDelivery) _onLateDelivery(*offer);
    return true;
}

} // namespace Orchardy::Scripts::Shop
