#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/task/Task.h"
#include "rewards/records/RewardData.h"
#include "rewards/service/EPromiseState.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::Rewards {

// A registered reward on its way to the player; see RewardPromise.
class IRewardPromise {
public:
    virtual ~IRewardPromise() = default;
    virtual const std::string& uid() const = 0;
    virtual const RewardData& data() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<EPromiseState>& stateRx() const = 0;
    virtual bool isInnerPromise() const = 0;
    virtual std::shared_ptr<IRewardPromise> parentPromise() const = 0;
    virtual bool isToEnqueue() const = 0;

    // Sets isToEnqueue (and-ed with the parent's) in every state; requests
    // Granting only from Registered.
    virtual IRewardPromise& Grant(bool isEnqueue) = 0;
    // Requests Granted only from Granting.
    virtual IRewardPromise& ApplyGrant() = 0;
    // Requests Completed only from Granted.
    virtual IRewardPromise& Complete() = 0;
    // Ends when Completed, skipped or disposed; never with an error.
    virtual task::Task<> WaitUntilComplete() = 0;
    virtual void Skip(std::string_view reason) = 0;
};

} // namespace Orchardy::Scripts::Rewards
