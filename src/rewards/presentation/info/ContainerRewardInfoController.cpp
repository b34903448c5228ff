/*
 * Unwraps a container reward into the rewards it holds and opens a tooltip listing them. The list
 * comes from IPredefinedRewardContainers, while SingleOpenTooltip opens the view and tells whether
 * one is still open. The presentation config supplies the fallback template that goes along with
 * the presenter.
 */
#include "rewards/presentation/info/ContainerRewardInfoController.h"

#include "rewards/presentation/RewardsPresentationConfig.h"
#include "rewards/presentation/info/ContainerTooltipView.h"
#include "rewards/service/IPredefinedRewardContainers.h"
#include "core/reporting/DebugExtension.h"

#include "platform/di/Resolver.h"
#include "platform/scene/TemplateRegistry.h"

#include <vector>

namespace Orchardy::Scripts::Rewards {

// PresentRewardInfo dereferences the config and the predefined containers without a test, so
// neither may be null.
ContainerRewardInfoController::ContainerRewardInfoController(
    std::shared_ptr<platform::scene::TemplateRegistry> templates,
    std::shared_ptr<const RewardsPresentationConfig> presentationConfig,
    std::shared_ptr<const IPredefinedRewardContainers> predefinedContainers)
    : _templates(std::move(templates)),
      _presentationConfig(std::move(presentationConfig)),
      _predefinedContainers(std::move(predefinedContainers)) {}

std::shared_ptr<ContainerRewardInfoController> ContainerRewardInfoController::Create(di::Resolver& resolver) {
    return std::make_shared<ContainerRewardInfoController>(resolver.Resolve<platform::scene::TemplateRegistry>(),
                                                           resolver.Resolve<RewardsPresentationConfig>(),
                                                           resolver.Resolve<IPredefinedRewardContainers>());
}

void ContainerRewardInfoController::PresentRewardInfo(const RewardData& rewardData,
                                                      const std::shared_ptr<IRewardPresenter>& presenter,
                                                      platform::ui::RectTransform* parent,
                                                      platform::ui::RectTransform* target, IRewardInfoView* infoParent) {
    // Tested before the unwrapping, so a repeated tap does no look-up and can't report an unknown
    // container.
    if (_tooltip.isOpen()) return;
    std::vector<RewardData> rewards;
    // A container that can't be unwrapped is reported and opens nothing, rather than showing an
    // empty bubble.
    if (!_predefinedContainers->TryGetRewardsFromContainer(rewardData, rewards)) {
        Core::DebugExtension::ReportErrorAsException("Failed to unwrap container reward with id " + rewardData.id() +
                                                     ". Make sure it is registered in IPredefinedRewardContainers");
        return;
    }
    ContainerTooltipViewData data;
    data.rewards = std::move(rewards);
    // The registry and the presenter go in as plain pointers, with ownership staying with this
    // controller and the caller. The prepared list is moved, so data must not be read after this
    // call.
    _tooltip.Open<ContainerTooltipView>({.templates = _templates.get(),
                                         .presenter = presenter.get(),
                                         .fallbackTemplate = _presentationConfig->fallbackContainerTooltipViewPrefab(),
                                         .rewardId = rewardData.id(),
                                         .kindName = "ContainerTooltipView"},
                                        std::move(data), parent, target, infoParent);
}

} // namespace Orchardy::Scripts::Rewards
