#pragma once
#include "platform/rx/Observable.h"
#include "platform/task/Task.h"
#include "rewards/records/RewardData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {

class IRewardPromise;
class RewardPromise;

using PromiseList = std::vector<std::shared_ptr<IRewardPromise>>;

// Every reward a feature pays is registered here and comes back as a promise.
class IRewardService {
public:
    virtual ~IRewardService() = default;
    virtual rx::Observable<std::shared_ptr<IRewardPromise>> onRewardRegistered() const = 0;
    virtual rx::Observable<std::shared_ptr<IRewardPromise>> onRewardToGrant() const = 0;
    virtual rx::Observable<PromiseList> onInnerRewardsToGrant() const = 0;
    virtual bool isAnyMissedRewards() const = 0;

    // A promise in Registered, or one already skipped when the reward's type
    // has no controller (then neither tracked nor announced).
    virtual std::shared_ptr<RewardPromise> Register(const RewardData& reward,
                                                    std::optional<std::string> uid = std::nullopt) = 0;
    virtual bool TryUnwrapContainer(const RewardData& containerData, std::vector<RewardData>& innerRewards) = 0;
    // The container controller's children (empty before they exist); false
    // when the promise's controller is not a container.
    virtual bool TryGetInnerPromises(const IRewardPromise& containerPromise,
                                     std::vector<std::shared_ptr<RewardPromise>>& innerPromises) = 0;
    virtual bool IsContainer(const IRewardPromise& innerPromise) = 0;
    // Grants the promises left unfinished by the last run as one container.
    virtual task::Task<> GrantMissedRewards() = 0;
    virtual void GrantInParallel(const PromiseList& promises, bool isEnqueue) = 0;
};

} // namespace Orchardy::Scripts::Rewards
