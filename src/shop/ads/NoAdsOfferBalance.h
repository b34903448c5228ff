#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "shop/NoAdsOfferBalanceData.h"
#include "shop/purchases/IRealMoneyDeliveryHandler.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class ILoading;
class IRemoteConfigService;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Rewards {
class IRewardService;
class RewardPromise;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Shop {

void from_json(const nlohmann::json& j, NoAdsOfferBalanceData& d);

// The No-Ads bundle as remote configuration sells it, read once after it has
// loaded, and the late deliveries of its SKU. A missing or broken balance
// hides the offer for the rest of the run.
class NoAdsOfferBalance final : public IRealMoneyDeliveryHandler {
public:
    static constexpr const char* REMOTE_KEY = "no_ads_offer_balance";

    NoAdsOfferBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                      std::shared_ptr<const Core::ILoading> staticData,
                      std::shared_ptr<Rewards::IRewardService> rewardService, std::function<void()> onLateDelivery,
                      rx::MessageBroker* broker = nullptr);

    const std::optional<NoAdsOfferBalanceData>& data();
    // Defines the bundle's container once data and remote configuration are loaded.
    void Initialize();
    bool Grant(bool isEnqueue);
    std::shared_ptr<Rewards::RewardPromise> Register();

    bool OwnsSku(const std::string& sku) override;
    bool GrantLateDelivery(const std::string& sku) override;

    static bool IsValid(const std::optional<NoAdsOfferBalanceData>& data);

private:
    void DefineContainer();

    std::shared_ptr<Core::IRemoteConfigService> _remoteConfig;
    std::shared_ptr<const Core::ILoading> _staticData;
    std::shared_ptr<Rewards::IRewardService> _rewardService;
    std::function<void()> _onLateDelivery;
    rx::MessageBroker* _broker;
    std::optional<NoAdsOfferBalanceData> _data;
    bool _isRead = false;
    bool _containerDefined = false;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::Shop
