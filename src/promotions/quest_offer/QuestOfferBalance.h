#pragma once
#include "promotions/quest_offer/QuestOfferConfig.h"
#include "platform/rx/CompositeDisposable.h"
#include "shop/purchases/IRealMoneyDeliveryHandler.h"

#include <nlohmann/json.hpp>

#include <cstdint>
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

namespace Orchardy::Scripts::Promotions {

// One product of the quest offer: three paid rewards sold together with three
// free ones. The reward lists keep the server's entries as they came (nulls
// and blank ids included) so a broken list can be reported by its size.
struct QuestOfferVariantBalanceData {
    std::string skuBase;
    int32_t durationHours = 1;
    nlohmann::json paidRewards; // null when absent
    nlohmann::json freeRewards;

    const std::string& sku() const { return skuBase; }
    bool Sells(const std::string& storeSku) const { return !storeSku.empty() && storeSku == skuBase; }
    QuestOfferConfig ToConfig() const;
    // The entries that name a reward, in order; a missing amount counts once.
    static std::vector<Rewards::RewardData> ToRewards(const nlohmann::json& rewards);
};

struct QuestOfferBalanceData {
    // A null row stays none, so it can be reported.
    std::vector<std::optional<QuestOfferVariantBalanceData>> variants;

    // None for a value whose fields have the wrong types.
    static std::optional<QuestOfferBalanceData> FromJson(const nlohmann::json& value);
};

// "quest_offer_balance", read once per launch after remote configuration
// loaded; a rejected balance is reported once and keeps the offer off until
// the next start. It is also the delivery handler of the variants' products.
class QuestOfferBalance final : public Shop::IRealMoneyDeliveryHandler {
public:
    static constexpr const char* REMOTE_KEY = "quest_offer_balance";
    static constexpr int REWARD_SLOTS = 3;
    using LateDelivery = std::function<bool(int variantIndex)>;

    QuestOfferBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                      std::shared_ptr<const Core::ILoading> staticData,
                      std::shared_ptr<Rewards::IRewardService> rewardService, LateDelivery lateDelivery,
                      rx::MessageBroker* broker = nullptr);

    const std::optional<QuestOfferBalanceData>& data();
    // Defines every variant's bundle container once static data and remote
    // configuration have both loaded, so a delivery after a restart finds it.
    void Initialize();
    // The variant's paid and free rewards as one queued container.
    bool GrantBundle(int variantIndex);

    bool OwnsSku(const std::string& sku) override;
    bool GrantLateDelivery(const std::string& sku) override;

    static std::vector<Rewards::RewardData> AllRewards(const QuestOfferVariantBalanceData& variant);
    static int Find(const std::optional<QuestOfferBalanceData>& data, const std::string& sku);
    static std::vector<std::string> Problems(const std::optional<QuestOfferBalanceData>& data);
    static bool IsValid(const std::optional<QuestOfferBalanceData>& data) { return Problems(data).empty(); }
    static void CheckRewards(const std::string& name, const nlohmann::json& rewards, std::vector<std::string>& problems);

private:
    void DefineContainers();

    std::shared_ptr<Core::IRemoteConfigService> _remoteConfig;
    std::shared_ptr<const Core::ILoading> _staticData;
    std::shared_ptr<Rewards::IRewardService> _rewardService;
    LateDelivery _lateDelivery;
    rx::MessageBroker* _broker;
    std::optional<QuestOfferBalanceData> _data;
    bool _isRead = false;
    bool _containersDefined = false;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::Promotions
