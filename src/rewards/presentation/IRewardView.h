#pragma once

namespace Orchardy::Scripts::Rewards {

struct RewardViewData;

// The standard picture-plus-amount view a presenter fills.
class IRewardView {
public:
    virtual ~IRewardView() = default;
    virtual void Setup(const RewardViewData& data) = 0;
};

} // namespace Orchardy::Scripts::Rewards
