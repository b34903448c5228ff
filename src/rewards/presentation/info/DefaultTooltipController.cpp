/*
 * Opens a tooltip for a single reward, with no unwrapping or look-up of its own. PresentRewardInfo
 * puts the reward into the view's data and leaves opening the view to SingleOpenTooltip. The same
 * _tooltip member tells whether one is still open, in which case the request is dropped.
 */
#include "rewards/presentation/info/DefaultTooltipController.h"

#include "rewards/presentation/RewardsPresentationConfig.h"
#include "rewards/presentation/info/DefaultTooltipView.h"

#include "platform/di/Resolver.h"
#include "platform/scene/TemplateRegistry.h"

namespace Orchardy::Scripts::Rewards {

// The config must not be null: PresentRewardInfo reads the fallback template from it without a
// test.
DefaultTooltipController::DefaultTooltipController(std::shared_ptr<platform::scene::TemplateRegistry> templates,
                                                   std::shared_ptr<const RewardsPresentationConfig> presentationConfig)
    : _templates(std::move(templates)), _presentationConfig(std::move(presentationConfig)) {}

std::shared_ptr<DefaultTooltipController> DefaultTooltipController::Create(di::Resolver& resolver) {
    return std::make_shared<DefaultTooltipController>(resolver.Resolve<platform::scene::TemplateRegistry>(),
                                                      resolver.Resolve<RewardsPresentationConfig>());
}

void DefaultTooltipController::PresentRewardInfo(const RewardData& rewardData,
                                                 const std::shared_ptr<IRewardPresenter>& presenter,
                                                 platform::ui::RectTransform* parent,
                                                 platform::ui::RectTransform* target, IRewardInfoView* infoParent) {
    if (_tooltip.isOpen()) return;
    DefaultTooltipViewData data;
    // The reward arrives as a const reference, so the tooltip's data gets a copy of its own.
    data.rewardData = rewardData;
    // The presenter is lent as a plain pointer, null if the caller gave none, and data is moved
    // away by this call.
    _tooltip.Open<DefaultTooltipView>({.templates = _templates.get(),
                                       .presenter = presenter.get(),
                                       .fallbackTemplate = _presentationConfig->fallbackDefaultTooltipViewPrefab(),
                                       .rewardId = rewardData.id(),
                                       .kindName = "DefaultTooltipView"},
                                      std::move(data), parent, target, infoParent);
}

} // namespace Orchardy::Scripts::Rewards
