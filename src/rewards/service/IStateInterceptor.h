#pragma once
#include "rewards/service/EPromiseState.h"

namespace Orchardy::Scripts::Rewards {

class RewardPromise;

// Hooks a promise calls around each of its state changes (its controller).
class IStateInterceptor {
public:
    virtual ~IStateInterceptor() = default;
    virtual void OnBeforeStateChanged(RewardPromise& promise, EPromiseState newState) = 0;
    virtual void OnAfterStateChanged(RewardPromise& promise, EPromiseState newState) = 0;
};

} // namespace Orchardy::Scripts::Rewards
