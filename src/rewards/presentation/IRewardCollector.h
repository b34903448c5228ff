#pragma once
#include "platform/math/Vector.h"
#include "platform/task/Task.h"

#include <string>

namespace Orchardy::Scripts::Rewards {

// A HUD spot where flying rewards of one type land. Collector views register
// with the presentation service while enabled; the last enabled one wins.
class IRewardCollector {
public:
    virtual ~IRewardCollector() = default;
    virtual const std::string& rewardType() const = 0;
    // World position of the landing point.
    virtual platform::Vector2 position() const = 0;
    // Called by the flights before their icons start and after they landed.
    virtual task::Task<void> Appear() = 0;
    virtual task::Task<void> Disappear() = 0;
};

} // namespace Orchardy::Scripts::Rewards
