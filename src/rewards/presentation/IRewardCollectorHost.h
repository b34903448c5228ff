#pragma once
#include "platform/task/Task.h"

namespace Orchardy::Scripts::Rewards {

class IRewardCollector;

// A parent of collectors that shows itself around their flights (a currency
// bar that slides in while coins land).
class IRewardCollectorHost {
public:
    virtual ~IRewardCollectorHost() = default;
    virtual task::Task<void> OnCollectorAppear(IRewardCollector& collector) = 0;
    virtual task::Task<void> OnCollectorDisappear(IRewardCollector& collector) = 0;
};

} // namespace Orchardy::Scripts::Rewards
