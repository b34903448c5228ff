/*
 * Parses the bundle out of remote configuration, caches it, and passes its SKU and rewards to
 * RealMoneyBundle to define, register or grant. Grant, Register, OwnsSku and DefineContainer all
 * read through data(), so until the configuration is loaded each behaves as if there were no
 * offer. A late delivery is a Grant followed by a callback to the owner.
 */
#include "shop/ads/NoAdsOfferBalance.h"

#include "core/loading/ILoading.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/remote_config/RemoteConfigJson.h"
#include "rewards/service/RewardPromise.h"
#include "shop/purchases/JsonFields.h"
#include "shop/purchases/RealMoneyBundle.h"
#include "shop/purchases/RewardJson.h"
#include "core/reporting/DebugExtension.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Shop {

void from_json(const nlohmann::json& j, NoAdsOfferBalanceData& d) {
    // Clears what a reused target held; otherwise JSON without rewards would keep the old list.
    d = {};
    d.skuBase = JsonFields::TextAt(j, "skuBase");
    // Absent or null rewards parse to an empty list, which IsValid later rejects; any other type
    // that is not an array throws.
    if (auto it = j.find("rewards"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw nlohmann::json::type_error::create(302, "rewards is not an array", &j);
        d.rewards = RewardJson::ToRewards(*it);
    }
}

NoAdsOfferBalance::NoAdsOfferBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                                     std::shared_ptr<const Core::ILoading> staticData,
                                     std::shared_ptr<Rewards::IRewardService> rewardService,
                                     std::function<void()> onLateDelivery, rx::MessageBroker* broker)
    : _remoteConfig(std::move(remoteConfig)),
      _staticData(std::move(staticData)),
      _rewardService(std::move(rewardService)),
      _onLateDelivery(std::move(onLateDelivery)),
      _broker(broker) {}

bool NoAdsOfferBalance::IsValid(const std::optional<NoAdsOfferBalanceData>& data) {
    return data && !JsonFields::IsBlank(data->skuBase) && !data->GetRewards().empty();
}

const std::optional<NoAdsOfferBalanceData>& NoAdsOfferBalance::data() {
    // Returning early before the load leaves _isRead false, so a later call can still read.
    if (_isRead || !_remoteConfig || _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded) return _data;
    // Set before the read, so a broken balance is reported once and not on every call.
    _isRead = true;
    auto read = _remoteConfig->GetJsonValue<NoAdsOfferBalanceData>(REMOTE_KEY);
    if (IsValid(read)) _data = std::move(read);
    else
        Core::DebugExtension::ReportErrorAsException(
            "RemoteConfig key 'no_ads_offer_balance' is missing or broken: the No Ads offer is hidden");
    return _data;
}

void NoAdsOfferBalance::Initialize() {
    // Either load may finish last, so both states run the same check.
    auto check = [this](Core::ELoadingState) { DefineContainer(); };
    if (_staticData) _staticData->loadingState().Subscribe(check).AddTo(_subscriptions);
    if (_remoteConfig) _remoteConfig->loadingState().Subscribe(check).AddTo(_subscriptions);
}

void NoAdsOfferBalance::DefineContainer() {
    if (_containerDefined || !_remoteConfig || _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded) return;
    // A null _staticData counts as nothing to wait for, while a null _remoteConfig means the
    // container is never defined.
    if (_staticData && _staticData->loadingState().Value() != Core::ELoadingState::Loaded) return;
    _containerDefined = true;
    if (const auto& offer = data()) RealMoneyBundle::DefineContainer(offer->skuBase, offer->GetRewards(), _broker);
}

bool NoAdsOfferBalance::Grant(bool isEnqueue) {
    const auto& offer = data();
    return offer && _rewardService &&
           RealMoneyBundle::Grant(*_rewardService, offer->skuBase, offer->GetRewards(), isEnqueue, _broker);
}

std::shared_ptr<Rewards::RewardPromise> NoAdsOfferBalance::Register() {
    const auto& offer = data();
    if (!offer || !_rewardService) return nullptr;
    return RealMoneyBundle::Register(*_rewardService, offer->skuBase, offer->GetRewards(), _broker);
}

bool NoAdsOfferBalance::OwnsSku(const std::string& sku) {
    const auto& offer = data();
    return offer && offer->Sells(sku);
}

// The callback runs only after a successful grant; a foreign SKU or a failed grant returns false
// without it.
bool NoAdsOfferBalance::GrantLateDelivery(const std::string& sku) {
    if (!OwnsSku(sku) || !Grant(true)) return false;
    if (_onLateDelivery) _onLateDelivery();
    return true;
}

} // namespace Orchardy::Scripts::Shop
