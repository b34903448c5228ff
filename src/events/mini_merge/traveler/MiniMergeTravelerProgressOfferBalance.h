/*
 * Keeps one parsed offer record for its users and stands in as the delivery handler for the ticket
 * sold with it. Access goes through data(), which reads on demand and returns null while there is
 * no record. Initialize has to be called for the ticket's bundle to be defined on loading.
 */
#pragma once
#include "events/mini_merge/traveler/MiniMergeProgressOfferState.h"
#include "shop/purchases/IRealMoneyDeliveryHandler.h"

#include "platform/rx/CompositeDisposable.h"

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

struct MiniMergeTravelerProgressOfferBalanceData {
    std::string ticketSkuBase;
    // A null row of the JSON stays as none, so it can be reported.
    std::vector<std::optional<MiniMergeProgressOfferRow>> rows;
    const std::string& ticketSku() const { return ticketSkuBase; }
};

// The remote balance "mini_merge_traveler_progress_offer_balance" every
// traveler run shares, and the delivery handler of its VIP ticket.
class MiniMergeTravelerProgressOfferBalance final : public Shop::IRealMoneyDeliveryHandler {
public:
    static constexpr const char* REMOTE_KEY = "mini_merge_traveler_progress_offer_balance";

    struct Dependencies {
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        std::shared_ptr<Data::IStaticDataService> staticData;
        std::shared_ptr<Rewards::IRewardService> rewardService;
        // Not owned; it is passed on as a raw pointer when the bundle is defined and granted, so
        // it must stay valid until then.
        rx::MessageBroker* broker = nullptr;
        // May be left empty, in which case GrantLateDelivery returns false.
        std::function<bool()> lateDelivery;
    };

    explicit MiniMergeTravelerProgressOfferBalance(Dependencies dependencies);
    ~MiniMergeTravelerProgressOfferBalance() override;

    bool OwnsSku(const std::string& sku) override;
    bool GrantLateDelivery(const std::string& sku) override;

    // Not const, because the first call after loading fills _data.
    const MiniMergeTravelerProgressOfferBalanceData* data();
    void Read();
    // Defines the ticket's bundle once static data and remote configuration are loaded.
    void Initialize();
    void HandleLoaded();
    static std::vector<Rewards::RewardData> AllVipRewards(const MiniMergeTravelerProgressOfferBalanceData& data);
    bool GrantBundle(const std::vector<Rewards::RewardData>& rewards);
    static std::vector<std::string> Problems(const MiniMergeTravelerProgressOfferBalanceData* data);
    static std::optional<MiniMergeTravelerProgressOfferBalanceData> Parse(const std::string& text);
    static MiniMergeProgressOfferConfig ToConfig(const MiniMergeTravelerProgressOfferBalanceData& data);

private:
    // The empty test matters because a record may lack its ticketSkuBase, and an empty sku would
    // then match it.
    bool SellsTicket(const std::string& sku) { return data() && !sku.empty() && sku == data()->ticketSkuBase; }

    Dependencies _d;
    std::optional<MiniMergeTravelerProgressOfferBalanceData> _data;
    // Kept apart from _data so that a read which gave no record is not repeated.
    bool _isRead = false;
    bool _isHandled = false;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
