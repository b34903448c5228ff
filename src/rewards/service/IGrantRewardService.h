#pragma once
#include "rewards/records/PendingRewardData.h"

#include "platform/task/Task.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {

class IGrantRewardAnchor;
enum class ERewardType : int32_t;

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
    // Presents and grants whatever is promised, in the presentation queue at
    // `orderOverride` with `withEnqueue`; ends at once when nothing is.
    // Test doubles that never pay promised rewards need not provide it.
    virtual task::Task<void> GrantPromisedRewardsIfExist(bool withSummaryView, std::optional<std::string> sourceId,
                                                         bool withEnqueue, int orderOverride) {
        (void)withSummaryView, (void)sourceId, (void)withEnqueue, (void)orderOverride;
        throw std::logic_error("this grant flow has no 'GrantPromisedRewardsIfExist'");
    }
    // Where the flights of a kind land: the latest registered anchor of it.
    virtual void RegisterAnchor(IGrantRewardAnchor& anchor) = 0;
    virtual void UnregisterAnchor(IGrantRewardAnchor& anchor) = 0;
    virtual IGrantRewardAnchor* GetAnchorForReward(ERewardType type) const = 0;
};

} // namespace Orchardy::Scripts::Rewards
