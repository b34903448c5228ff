#pragma once
#include "core/loading/ILoading.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/remote_config/RemoteBalanceReader.h"
#include "platform/json/Reader.h"
#include "platform/rx/CompositeDisposable.h"
#include "promotions/PromotionOfferData.h"
#include "rewards/service/RewardPromise.h"
#include "shop/purchases/IRealMoneyDeliveryHandler.h"
#include "shop/purchases/RealMoneyBundle.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Rewards {
class IRewardService;
}

namespace Orchardy::Scripts::Promotions {

// A promotion's remote balance of real-money bundles, read at most once per
// launch after remote configuration has loaded; a rejection is reported once
// without a problem text and switches the promotion off for the launch. It
// defines every bundle's container as soon as static data and remote
// configuration are both loaded, so a delivery after a restart finds it, and
// grants the late deliveries of its products.
//
// `TData` gives REMOTE_KEY, FEATURE (the report's name), a static
// `FromJson(json)` that yields none for a balance it does not accept, and
// `Offers()`, the bundles in the order a SKU is looked up.
template <class TData>
class PromotionBalance final : public Shop::IRealMoneyDeliveryHandler {
public:
    using OnLateDelivery = std::function<void(const PromotionOfferData& offer)>;

    PromotionBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig, std::shared_ptr<const Core::ILoading> staticData,
                     std::shared_ptr<Rewards::IRewardService> rewardService, OnLateDelivery onLateDelivery,
                     rx::MessageBroker* broker = nullptr)
        : _remoteConfig(std::move(remoteConfig)),
          _staticData(std::move(staticData)),
          _rewardService(std::move(rewardService)),
          _onLateDelivery(std::move(onLateDelivery)),
          _broker(broker) {}

    const std::optional<TData>& data() {
        if (_isRead || !_remoteConfig || _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded) return _data;
        _isRead = true;
        std::optional<TData> read;
        Core::RemoteBalanceReader::Read(
            *_remoteConfig, TData::REMOTE_KEY, TData::FEATURE,
            [&read](platform::json::Reader& reader) {
                try {
                    read = TData::FromJson(reader.value());
                } catch (const nlohmann::json::exception&) {
                    read.reset();
                }
                if (!read) reader.AddProblem("not accepted");
            },
            Core::RemoteBalanceReader::EReport::WithoutProblem);
        _data = std::move(read);
        return _data;
    }

    void Initialize() {
        auto check = [this](Core::ELoadingState) { DefineContainers(); };
        if (_staticData) _staticData->loadingState().Subscribe(check).AddTo(_subscriptions);
        if (_remoteConfig) _remoteConfig->loadingState().Subscribe(check).AddTo(_subscriptions);
    }

    // The first bundle, in the balance's order, that sells `sku`.
    static const PromotionOfferData* Find(const std::optional<TData>& data, const std::string& sku) {
        if (!data) return nullptr;
        for (const PromotionOfferData* offer : data->Offers())
            if (offer && offer->Sells(sku)) return offer;
        return nullptr;
    }

    bool Grant(const PromotionOfferData& offer, bool isEnqueue) {
        return _rewardService &&
               Shop::RealMoneyBundle::Grant(*_rewardService, offer.skuBase, offer.GetRewards(), isEnqueue, _broker);
    }
    // The bundle's promise, registered (and so saved) but not yet granted;
    // null when its container could not be defined.
    std::shared_ptr<Rewards::RewardPromise> Register(const PromotionOfferData& offer) {
        if (!_rewardService) return nullptr;
        return Shop::RealMoneyBundle::Register(*_rewardService, offer.skuBase, offer.GetRewards(), _broker);
    }

    bool OwnsSku(const std::string& sku) override { return Find(data(), sku) != nullptr; }
    bool GrantLateDelivery(const std::string& sku) override {
        const PromotionOfferData* offer = Find(data(), sku);
        if (!offer || !Grant(*offer, true)) return false;
        if (_onLateDelivery) _onLateDelivery(*offer);
        return true;
    }

private:
    void DefineContainers() {
        if (_containersDefined || !_remoteConfig || _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded)
            return;
        if (_staticData && _staticData->loadingState().Value() != Core::ELoadingState::Loaded) return;
        _containersDefined = true;
        if (const auto& balance = data())
            for (const PromotionOfferData* offer : balance->Offers())
                if (offer) Shop::RealMoneyBundle::DefineContainer(offer->skuBase, offer->GetRewards(), _broker);
    }

    std::shared_ptr<Core::IRemoteConfigService> _remoteConfig;
    std::shared_ptr<const Core::ILoading> _staticData;
    std::shared_ptr<Rewards::IRewardService> _rewardService;
    OnLateDelivery _onLateDelivery;
    rx::MessageBroker* _broker;
    std::optional<TData> _data;
    bool _isRead = false;
    bool _containersDefined = false;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::Promotions
