#pragma once
#include "rewards/presentation/info/IRewardInfoController.h"

#include "rewards/presentation/info/SingleOpenTooltip.h"

#include <memory>

namespace di {
class Resolver;
}
namespace platform::scene {
class TemplateRegistry;
}

namespace Orchardy::Scripts::Rewards {

class IPredefinedRewardContainers;
class RewardsPresentationConfig;

// Opens the container tooltip listing what a container holds. One tooltip
// at a time per cell: taps while it exists do nothing.
class ContainerRewardInfoController final : public IRewardInfoController {
public:
    ContainerRewardInfoController(std::shared_ptr<platform::scene::TemplateRegistry> templates,
                                  std::shared_ptr<const RewardsPresentationConfig> presentationConfig,
                                  std::shared_ptr<const IPredefinedRewardContainers> predefinedContainers);
    static std::shared_ptr<ContainerRewardInfoController> Create(di::Resolver& resolver);

    void PresentRewardInfo(const RewardData& rewardData, const std::shared_ptr<IRewardPresenter>& presenter,
                           platform::ui::RectTransform* parent, platform::ui::RectTransform* target,
                           IRewardInfoView* infoParent) override;

    bool isOpen() const { return _tooltip.isOpen(); }

private:
    // Instantiates through the container's template registry, which injects the new view.
    std::shared_ptr<platform::scene::TemplateRegistry> _templates;
    std::shared_ptr<const RewardsPresentationConfig> _presentationConfig;
    std::shared_ptr<const IPredefinedRewardContainers> _predefinedContainers;
    SingleOpenTooltip _tooltip;
};

} // namespace Orchardy::Scripts::Rewards
