#pragma once
#include "rewards/records/RewardData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Rewards {
class IRewardService;
class RewardPromise;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Shop {

// The reward container of a real-money bundle, "PurchaseRedelivery_<sku>".
// Sellers define it as soon as their balance is read, so a purchase that is
// delivered after a restart finds its container known.
class RealMoneyBundle {
public:
    static constexpr const char* CONTAINER_PREFIX = "PurchaseRedelivery_";

    // None when no container table listens on the broker.
    static std::optional<Rewards::RewardData> DefineContainer(const std::string& skuBase,
                                                              const std::vector<Rewards::RewardData>& rewards,
                                                              rx::MessageBroker* broker = nullptr);
    // Registers the container without granting it: a registered promise is
    // saved with the reward service and paid on the next start if the app
    // stops before the grant. Null (reported) when the container could not be
    // defined.
    static std::shared_ptr<Rewards::RewardPromise> Register(Rewards::IRewardService& rewardService,
                                                            const std::string& skuBase,
                                                            const std::vector<Rewards::RewardData>& rewards,
                                                            rx::MessageBroker* broker = nullptr);
    // Registers and grants the container as one promise; false (reported)
    // when the container could not be defined.
    static bool Grant(Rewards::IRewardService& rewardService, const std::string& skuBase,
                      const std::vector<Rewards::RewardData>& rewards, bool isEnqueue,
                      rx::MessageBroker* broker = nullptr);
};

} // namespace Orchardy::Scripts::Shop
