#pragma once
#include <memory>
#include <vector>

namespace Orchardy::Scripts::Rewards {

class RewardPromise;

class IContainerRewardController {
public:
    virtual ~IContainerRewardController() = default;
    // One slot per contained reward; a slot whose registration failed is null.
    virtual std::vector<std::shared_ptr<RewardPromise>> GetInnerPromises() const = 0;
};

} // namespace Orchardy::Scripts::Rewards
