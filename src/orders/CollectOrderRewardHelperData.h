#pragma once
#include <memory>
#include <vector>

namespace Orchardy::Scripts::Rewards {
class IRewardPromise;
}

namespace Orchardy::Scripts::Orders {

class CollectableOrderReward;
class OrderData;

// One claim, handed to the orders panel: the order, the rewards the claim
// committed (their flights feed ApplyAnimationProgress) and the promises of
// its extra rewards.
struct CollectOrderRewardHelperData {
    std::shared_ptr<OrderData> orderData;
    std::vector<std::shared_ptr<CollectableOrderReward>> rewards;
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> extraPromises;
};

} // namespace Orchardy::Scripts::Orders
