#pragma once
#include "events/mini_merge/traveler/offers/MiniMergeOfferConfig.h"
#include "shop/purchases/IRealMoneyDeliveryHandler.h"

#include "platform/rx/CompositeDisposable.h"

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
class IRemoteConfigService;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Rewards {
class IRewardService;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

struct MiniMergeTraveler1Plus1OfferBalanceEntry {
    // Each element as read: none for a null, a non-object or a blank id; none for a missing list.
    using RewardList = std::optional<std::vector<std::optional<Rewards::RewardData>>>;

    std::string id;
    int triggerStage = 2;
    int durationHours = 4;
    std::string skuBase;
    RewardList paidRewards;
    RewardList freeRewards;

    const std::string& sku() const { return skuBase; }
    bool Sells(const std::string& sku) const { return !sku.empty() && skuBase == sku; }
    static std::vector<Rewards::RewardData> ToRewards(const RewardList& list);
    std::vector<Rewards::RewardData> AllRewards() const;
    MiniMergeOfferConfig ToConfig() const;
};

struct MiniMergeTraveler1Plus1OfferBalanceData {
    // A null entry of the JSON stays as none, so it can be reported.
    std::optional<std::vector<std::optional<MiniMergeTraveler1Plus1OfferBalanceEntry>>> offers;
    const MiniMergeTraveler1Plus1OfferBalanceEntry* Find(const std::string& id) const;
};

// The remote balance "mini_merge_traveler_1_plus_1_offer_balance" of the
// traveler's one-plus-one offers, the reward containers of their products,
// and the delivery handler of those products.
class MiniMergeTraveler1Plus1OfferBalance final : public Shop::IRealMoneyDeliveryHandler {
public:
    static constexpr const char* REMOTE_KEY = "mini_merge_traveler_1_plus_1_offer_balance";
    static constexpr int REWARD_SLOTS = 3;

    struct Dependencies {
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        std::shared_ptr<Data::IStaticDataService> staticData;
        std::shared_ptr<Rewards::IRewardService> rewardService;
        rx::MessageBroker* broker = nullptr;
        // Grants a product delivered outside a purchase, by its base sku.
        std::function<bool(const std::string&)> lateDelivery;
    };

    explicit MiniMergeTraveler1Plus1OfferBalance(Dependencies dependencies);
    ~MiniMergeTraveler1Plus1OfferBalance() override;

    bool OwnsSku(const std::string& sku) override;
    bool GrantLateDelivery(const std::string& sku) override;

    const MiniMergeTraveler1Plus1OfferBalanceData* data();
    // Defines the products' containers once static data and remote configuration are loaded.
    void Initialize();
    bool GrantBundle(const MiniMergeTraveler1Plus1OfferBalanceEntry& entry);

    static std::vector<std::string> Problems(const MiniMergeTraveler1Plus1OfferBalanceData* data);
    static std::optional<MiniMergeTraveler1Plus1OfferBalanceData> Parse(const std::string& text);

private:
    void Read();
    void HandleLoaded();
    const MiniMergeTraveler1Plus1OfferBalanceEntry* Seller(const std::string& sku);

    Dependencies _d;
    std::optional<MiniMergeTraveler1Plus1OfferBalanceData> _data;
    bool _isRead = false;
    bool _isHandled = false;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
