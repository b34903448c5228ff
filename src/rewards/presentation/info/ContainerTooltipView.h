#pragma once
#include "rewards/presentation/info/ContainerTooltipViewData.h"
#include "rewards/presentation/info/TooltipBaseView.h"

#include "platform/core/FrameLoop.h"

#include <memory>
#include <string>
#include <vector>

namespace di {
class Resolver;
}
namespace platform::scene {
class TemplateRegistry;
}

namespace Orchardy::Scripts::Rewards {

extern template class TooltipBaseView<ContainerTooltipViewData>;

class RewardViewHolder;

// A bubble listing rewards, each in its own reward cell with its own info
// button; a tooltip opened from one of them keeps this one open. Features
// outside the rewards use it to show a reward list of their own.
//
// Extra template setting: "rewardHolderPrefab" (template key of one cell, a
// RewardViewHolder on its root). The bubble ("content") should size itself to
// the cells (a layout group and a content size fitter).
class ContainerTooltipView : public TooltipBaseView<ContainerTooltipViewData> {
public:
    explicit ContainerTooltipView(platform::scene::ComponentSettings& settings);
    ~ContainerTooltipView() override;

    void Construct(di::Resolver& resolver) override;
    // For tooltips made outside a container (tools, tests).
    void Construct(std::shared_ptr<platform::scene::TemplateRegistry> templates);

    void Setup(const ContainerTooltipViewData& data) override;

    const std::vector<RewardViewHolder*>& rewardHolders() const { return _rewardHolders; }

private:
    void SetupRewards();
    // Shows once the frame has ended, when everything placed this frame has
    // its final size.
    void DshowTooltipDelayed();

    std::string _rewardHolderPrefab;
    std::shared_ptr<platform::scene::TemplateRegistry> _templates;
    std::vector<RewardViewHolder*> _rewardHolders;
    platform::FrameLoop::Handle _delayedShow;
};

} // namespace Orchardy::Scripts::Rewards
