#pragma once
#include "orders/hints/views/ChoresCardHint.h"

namespace Orchardy::Scripts::Rewards {
class IPendingRewardService;
}

namespace Orchardy::Scripts::Orders {

// In the first two story days, while a reward waits for a free cell: points at the pending-reward box.
class TakeRewardHint : public ChoresCardHint {
public:
    using ChoresCardHint::ChoresCardHint;
    void Construct(const Progress::IPlayerProgressService* playerProgress, const Rewards::IPendingRewardService* pendingRewardService) {
        _playerProgress = playerProgress;
        _pendingRewardService = pendingRewardService;
    }

protected:
    bool IsWanted() const override;
    platform::ui::RectTransform* Target() const override;

private:
    const Rewards::IPendingRewardService* _pendingRewardService = nullptr;
};

} // namespace Orchardy::Scripts::Orders
