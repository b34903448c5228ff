#pragma once
#include <memory>

namespace platform::scene { class Node; }

namespace Orchardy::Scripts::Rewards {

class IRewardPresenter;
class RewardData;

// What a presenter entry's own reward view template puts on its root.
class ICustomRewardView {
public:
    virtual ~ICustomRewardView() = default;
    virtual platform::scene::Node& gameObject() = 0;
    virtual void Setup(const RewardData& data, const std::shared_ptr<IRewardPresenter>& presenter) = 0;
};

} // namespace Orchardy::Scripts::Rewards
