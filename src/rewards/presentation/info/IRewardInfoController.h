#pragma once
#include <memory>

namespace platform::ui {
class RectTransform;
}

namespace Orchardy::Scripts::Rewards {

class IRewardInfoView;
class IRewardPresenter;
class RewardData;

// Explains one reward when its info button is tapped: a tooltip placed in
// `parent` pointing at `target`, or a details window. `infoParent` is the
// tooltip the tapped button sits in, if any.
class IRewardInfoController {
public:
    virtual ~IRewardInfoController() = default;
    virtual void PresentRewardInfo(const RewardData& rewardData, const std::shared_ptr<IRewardPresenter>& presenter,
                                   platform::ui::RectTransform* parent, platform::ui::RectTransform* target,
                                   IRewardInfoView* infoParent) = 0;
};

} // namespace Orchardy::Scripts::Rewards
