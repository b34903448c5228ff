#include "rewards/presentation/info/DefaultTooltipController.h"

#include "rewards/presentation/RewardsPresentationConfig.h"
#include "rewards/presentation/info/DefaultTooltipView.h"
#include "rewards/presentation/info/InfoTooltipSpawner.h"

#include "platform/di/Resolver.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Rewards {

DefaultTooltipController::DefaultTooltipController(std::shared_ptr<platform::scene::TemplateRegistry> templates,
                                                   std::shared_ptr<const RewardsPresentationConfig> presentationConfig)
    : _templates(std::move(templates)), _presentationConfig(std::move(presentationConfig)) {}

DefaultTooltipController::~DefaultTooltipController() { _openTooltip.Dispose(); }

std::shared_ptr<DefaultTooltipController> DefaultTooltipController::Create(di::Resolver& resolver) {
    return std::make_shared<DefaultTooltipController>(resolver.Resolve<platform::scene::TemplateRegistry>(),
                                                      resolver.Resolve<RewardsPresentationConfig>());
}

void DefaultTooltipController::PresentRewardInfo(const RewardData& rewardData,
                                                 const std::shared_ptr<IRewardPresenter>& presenter,
                                                 platform::ui::RectTransform* parent,
                                                 platform::ui::RectTransform* target, IRewardInfoView* infoParent) {
    if (_isOpen) return;
    InfoTooltipSpawner::Request request;
    request.templates = _templates.get();
    request.parent = parent ? &parent->node() : nullptr;
    request.presenter = presenter.get();
    request.fallbackTemplate = _presentationConfig->fallbackDefaultTooltipViewPrefab();
    request.rewardId = rewardData.id();
    request.kindName = "DefaultTooltipView";
    request.isOfKind = [](const platform::scene::Node& n) { return n.GetComponent<DefaultTooltipView>() != nullptr; };
    platform::scene::Node* made = InfoTooltipSpawner::Spawn(request);
    if (!made) return;

    auto* view = made->GetComponent<DefaultTooltipView>();
    DefaultTooltipViewData data;
    data.rewardData = rewardData;
    data.parentTransform = parent;
    data.targetTransform = target;
    data.infoParent = infoParent;
    view->Setup(data);

    _isOpen = true;
    _openTooltip.Dispose();
    std::weak_ptr<DefaultTooltipController> weak = weak_from_this();
    _openTooltip = view->onTooltipDestroyed().First().Subscribe([weak](const rx::Unit&) {
        if (auto self = weak.lock()) self->_isOpen = false;
    });
}

} // namespace Orchardy::Scripts::Rewards
