#include "rewards/presentation/info/ContainerRewardInfoController.h"

#include "rewards/presentation/RewardsPresentationConfig.h"
#include "rewards/presentation/info/ContainerTooltipView.h"
#include "rewards/presentation/info/InfoTooltipSpawner.h"
#include "rewards/service/IPredefinedRewardContainers.h"
#include "ui/reporting/DebugExtension.h"

#include "platform/di/Resolver.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Orchardy::Scripts::Rewards {

ContainerRewardInfoController::ContainerRewardInfoController(
    std::shared_ptr<platform::scene::TemplateRegistry> templates,
    std::shared_ptr<const RewardsPresentationConfig> presentationConfig,
    std::shared_ptr<const IPredefinedRewardContainers> predefinedContainers)
    : _templates(std::move(templates)),
      _presentationConfig(std::move(presentationConfig)),
      _predefinedContainers(std::move(predefinedContainers)) {}

ContainerRewardInfoController::~ContainerRewardInfoController() { _openTooltip.Dispose(); }

std::shared_ptr<ContainerRewardInfoController> ContainerRewardInfoController::Create(di::Resolver& resolver) {
    return std::make_shared<ContainerRewardInfoController>(resolver.Resolve<platform::scene::TemplateRegistry>(),
                                                           resolver.Resolve<RewardsPresentationConfig>(),
                                                           resolver.Resolve<IPredefinedRewardContainers>());
}

void ContainerRewardInfoController::PresentRewardInfo(const RewardData& rewardData,
                                                      const std::shared_ptr<IRewardPresenter>& presenter,
                                                      platform::ui::RectTransform* parent,
                                                      platform::ui::RectTransform* target, IRewardInfoView* infoParent) {
    if (_isOpen) return;
    std::vector<RewardData> rewards;
    if (!_predefinedContainers->TryGetRewardsFromContainer(rewardData, rewards)) {
        Core::DebugExtension::ReportErrorAsException("Failed to unwrap container reward with id " + rewardData.id() +
                                                     ". Make sure it is registered in IPredefinedRewardContainers");
        return;
    }
    InfoTooltipSpawner::Request request;
    request.templates = _templates.get();
    request.parent = parent ? &parent->node() : nullptr;
    request.presenter = presenter.get();
    request.fallbackTemplate = _presentationConfig->fallbackContainerTooltipViewPrefab();
    request.rewardId = rewardData.id();
    request.kindName = "ContainerTooltipView";
    request.isOfKind = [](const platform::scene::Node& n) { return n.GetComponent<ContainerTooltipView>() != nullptr; };
    platform::scene::Node* made = InfoTooltipSpawner::Spawn(request);
    if (!made) return;

    auto* view = made->GetComponent<ContainerTooltipView>();
    ContainerTooltipViewData data;
    data.rewards = std::move(rewards);
    data.parentTransform = parent;
    data.targetTransform = target;
    data.infoParent = infoParent;
    view->Setup(data);

    _isOpen = true;
    _openTooltip.Dispose();
    std::weak_ptr<ContainerRewardInfoController> weak = weak_from_this();
    _openTooltip = view->onTooltipDestroyed().First().Subscribe([weak](const rx::Unit&) {
        if (auto self = weak.lock()) self->_isOpen = false;
    });
}

} // namespace Orchardy::Scripts::Rewards
