#pragma once
#include "platform/math/Vector.h"
#include "rewards/records/ERewardType.h"

namespace Orchardy::Scripts::Rewards {

// A place in a scene where the grant flow's flights of one reward kind land.
class IGrantRewardAnchor {
public:
    virtual ~IGrantRewardAnchor() = default;
    virtual ERewardType rewardType() const = 0;
    // World position.
    virtual platform::Vector3 position() const = 0;
};

} // namespace Orchardy::Scripts::Rewards
