#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "rewards/records/RewardData.h"
#include "shop/purchases/IRealMoneyDeliveryHandler.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class ILoading;
class IRemoteConfigService;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Rewards {
class IRewardService;
}

namespace Orchardy::Scripts::Shop {

namespace Data {

// One magic bundle: a reward container sold under a base SKU, so many a day.
struct MagicBundleOfferData {
    std::string offerId;
    std::string skuBase;
    int32_t dailyLimit = 1;
    std::vector<Rewards::RewardData> rewards;

    const std::string& sku() const { return skuBase; }
    const std::vector<Rewards::RewardData>& GetRewards() const { return rewards; }
};

// "shop_magic_bundles_balance"
struct MagicBundlesBalanceData {
    std::vector<std::optional<MagicBundleOfferData>> offers;
};

void from_json(const nlohmann::json& j, MagicBundleOfferData& d);
void from_json(const nlohmann::json& j, MagicBundlesBalanceData& d);

} // namespace Data

// The magic bundles on sale, read once remote configuration has loaded, and
// the late deliveries of their SKUs.
class MagicBundlesBalance final : public IRealMoneyDeliveryHandler {
public:
    using LateDelivery = std::function<void(const Data::MagicBundleOfferData&)>;

    static constexpr const char* REMOTE_KEY = "shop_magic_bundles_balance";
    static constexpr const char* OFFER_IDS[] = {"bundle_magic_small", "bundle_magic_middle", "bundle_magic_big"};

    MagicBundlesBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                        std::shared_ptr<const Core::ILoading> staticData,
                        std::shared_ptr<Rewards::IRewardService> rewardService, LateDelivery onLateDelivery,
                        rx::MessageBroker* broker = nullptr);

    // Empty until remote configuration has loaded; read once after that.
    const std::vector<Data::MagicBundleOfferData>& offers();
    // Defines every bundle's container the first time data and remote configuration are loaded.
    void Initialize();
    const Data::MagicBundleOfferData* GetOffer(const std::string& offerId);
    bool Grant(const Data::MagicBundleOfferData& offer, bool isEnqueue);

    bool OwnsSku(const std::string& sku) override;
    bool GrantLateDelivery(const std::string& sku) override;

    static std::vector<Data::MagicBundleOfferData> Read(const std::optional<Data::MagicBundlesBalanceData>& record);
    static const Data::MagicBundleOfferData* Find(const std::vector<Data::MagicBundleOfferData>& offers,
                                                  const std::string& sku);

private:
    bool IsLoaded(const std::shared_ptr<const Core::ILoading>& service) const;
    void DefineContainers();

    std::shared_ptr<Core::IRemoteConfigService> _remoteConfig;
    std::shared_ptr<const Core::ILoading> _staticData;
    std::shared_ptr<Rewards::IRewardService> _rewardService;
    LateDelivery _onLateDelivery;
    rx::MessageBroker* _broker;
    std::optional<std::vector<Data::MagicBundleOfferData>> _offers;
    bool _containersDefined = false;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::Shop
