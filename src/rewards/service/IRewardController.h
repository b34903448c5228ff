#pragma once

namespace Orchardy::Scripts::Rewards {

// What the reward service keeps per promise; disposed with the service.
class IRewardController {
public:
    virtual ~IRewardController() = default;
    virtual void Dispose() = 0;
};

} // namespace Orchardy::Scripts::Rewards
