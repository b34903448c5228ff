#pragma once
#include "platform/task/Task.h"

#include <optional>
#include <string>

namespace Orchardy::Scripts::Core::States {

// The part of the older grant flow that gameplay entry needs: rewards
// promised in an earlier run and not yet paid. Optional binding.
class IPromisedRewardGrant {
public:
    virtual ~IPromisedRewardGrant() = default;
    virtual bool isAnyPromisedReward() const = 0;
    // Completes at once when nothing is promised.
    virtual task::Task<void> GrantPromisedRewardsIfExist(bool withSummaryView, std::optional<std::string> sourceId,
                                                         bool withEnqueue, int orderOverride) = 0;
};

} // namespace Orchardy::Scripts::Core::States
