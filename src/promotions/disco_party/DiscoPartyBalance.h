#pragma once
#include "core/loading/ILoading.h"
#include "platform/rx/CompositeDisposable.h"
#include "rewards/records/RewardData.h"
#include "rewards/service/RewardPromise.h"
#include "shop/purchases/IRealMoneyDeliveryHandler.h"
#include "ui/reward_views/RewardsWithProbabilityData.h"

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
namespace Orchardy::Scripts::Rewards {
class IRewardService;
}

namespace Orchardy::Scripts::Promotions {

// One row of a board. A reward entry that is null or has a blank id stays
// in the list as none, so validation can count and refuse it.
struct DiscoPartySlotBalanceData {
    std::string sku;
    double weight = 0;
    std::optional<std::vector<std::optional<Rewards::RewardData>>> rewards;

    // The entries that name a reward, in list order.
    std::vector<Rewards::RewardData> GetRewards() const;
};

// What a run plays: the board's slots in row order and the spin prices.
struct DiscoPartyConfig {
    std::string configId;
    std::vector<Core::RewardsWithProbabilityData> slots;
    std::vector<std::string> skuList;
};

struct DiscoPartyBoardBalanceData {
    std::string configId;
    // A null row stays none ("empty row"); an absent list is none.
    std::optional<std::vector<std::optional<DiscoPartySlotBalanceData>>> slots;

    // The SKUs of rows 1 to 11: the price of the n-th bought spin is row n's.
    std::vector<std::string> spinSkus() const;
    DiscoPartyConfig ToConfig() const;
};

struct DiscoPartyBalanceData {
    std::vector<std::optional<DiscoPartyBoardBalanceData>> boards;
};

// Throws on a value of the wrong kind, as the other balance readers do.
void from_json(const nlohmann::json& json, DiscoPartySlotBalanceData& data);
void from_json(const nlohmann::json& json, DiscoPartyBoardBalanceData& data);
void from_json(const nlohmann::json& json, DiscoPartyBalanceData& data);

// The disco party's boards from remote configuration, read once a launch
// and refused whole on any problem; the slots' reward containers; and the
// purchase service's handler for every spin SKU of every board.
class DiscoPartyBalance final : public Shop::IRealMoneyDeliveryHandler {
public:
    static constexpr const char* REMOTE_KEY = "disco_party_promotion_balance";
    static constexpr int SLOTS_COUNT = 12;
    static constexpr int SLOT_REWARD_SLOTS = 2;

    DiscoPartyBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig, std::shared_ptr<const Core::ILoading> staticData,
                      std::shared_ptr<Rewards::IRewardService> rewardService, std::function<bool()> lateDelivery,
                      rx::MessageBroker* broker = nullptr);

    // None before remote configuration has loaded, and for the whole launch
    // once the balance was found broken.
    const std::optional<DiscoPartyBalanceData>& data();
    // Defines every slot's container the first time static data and remote
    // configuration are both loaded, so a restored claim finds its container.
    void Initialize();

    std::optional<Rewards::RewardData> DefineSlot(const DiscoPartyBoardBalanceData& board, int slotId);
    // Registered with the reward service and not yet granted; none, reported,
    // when the container could not be defined.
    std::shared_ptr<Rewards::RewardPromise> RegisterSlot(const DiscoPartyBoardBalanceData& board, int slotId);
    const DiscoPartyBoardBalanceData* FindBoard(const std::string& configId);

    bool OwnsSku(const std::string& sku) override;
    bool GrantLateDelivery(const std::string& sku) override;

    static std::vector<std::string> Problems(const std::optional<DiscoPartyBalanceData>& data);
    static bool IsValid(const std::optional<DiscoPartyBalanceData>& data) { return Problems(data).empty(); }
    static std::string ContainerId(const std::string& configId, int slotId);

private:
    void DefineAll();

    std::shared_ptr<Core::IRemoteConfigService> _remoteConfig;
    std::shared_ptr<const Core::ILoading> _staticData;
    std::shared_ptr<Rewards::IRewardService> _rewardService;
    std::function<bool()> _lateDelivery;
    rx::MessageBroker* _broker;
    std::optional<DiscoPartyBalanceData> _data;
    bool _isRead = false;
    bool _defined = false;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::Promotions
