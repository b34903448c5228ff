#pragma once
#include "platform/rx/Observable.h"
#include "rewards/records/PendingRewardData.h"

#include <vector>

namespace Orchardy::Scripts::Rewards {

// Single items waiting to go onto the field (or, for sticker packs, to be
// opened); the last pushed is shown first.
class IPendingRewardService {
public:
    virtual ~IPendingRewardService() = default;
    virtual rx::Observable<PendingRewardData> onPendingRewardAddedRx() const = 0;
    virtual rx::Observable<PendingRewardData> onPendingRewardRemovedRx() const = 0;
    // Bottom first, top last.
    virtual const std::vector<PendingRewardData>& mergeFieldPendingRewards() const = 0;
    virtual void AddReward(const PendingRewardData& rewardData) = 0;
    virtual void AddRewards(const std::vector<PendingRewardData>& rewardsData) = 0;
    // Callers only call it on a stack that is not empty.
    virtual void DequeueFirstReward() = 0;
    virtual bool TryMoveFirstRewardToBottom() = 0;
    virtual void RemoveReward(const PendingRewardData& reward) = 0;
};

} // namespace Orchardy::Scripts::Rewards
