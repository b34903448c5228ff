#pragma once
#include "rewards/records/PendingRewardData.h"

#include "platform/task/Task.h"

#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {

// The older grant flow: rewards are promised (kept and saved) first and paid
// later by its reward window.
class IGrantRewardService {
public:
    virtual ~IGrantRewardService() = default;
    // Keeps each valid record among the promised rewards and saves all records
    // when any was added.
    virtual void PromiseRewards(const std::vector<PendingRewardData>& rewards) = 0;
    // Promises `rewards`, then presents and grants every promised reward; with
    // `withEnqueue` inside a GrantRewards event of the presentation queue, whose
    // task is returned.
    virtual task::Task<void> GrantRewards(const std::vector<PendingRewardData>& rewards, bool withSummaryView,
                                          std::optional<std::string> sourceId, bool withEnqueue) = 0;
};

} // namespace Orchardy::Scripts::Rewards
