/*
 * Shows one reward in a cell, either in the default view or in a custom view made from a template.
 * Setup may first swap a container for its single content, then resolves a presenter, fills the
 * view the presenter calls for and finally the info part. The presenter is kept as shared state:
 * the info step reads it, and the custom view is tied to the one it was made with. Construct has
 * to supply the resolver before the first Setup.
 */
#include "rewards/presentation/RewardViewHolder.h"

#include "rewards/presentation/ICustomRewardView.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/presentation/IRewardPresenterResolver.h"
#include "rewards/presentation/RewardView.h"
#include "rewards/presentation/info/IRewardInfoController.h"
#include "rewards/presentation/info/RewardInfoControllerFactory.h"
#include "rewards/presentation/info/RewardInfoViewHolder.h"
#include "rewards/service/IPredefinedRewardContainers.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/TemplateRegistry.h"

#include <fmt/format.h>

#include <vector>

namespace Orchardy::Scripts::Rewards {

// Paths are only stored here; the nodes are looked up at each use.
RewardViewHolder::RewardViewHolder(platform::scene::ComponentSettings& settings)
    : _isShowOneAmount(settings.GetBool("isShowOneAmount", true)),
      _defaultRewardViewPath(settings.GetString("defaultRewardView", "")),
      _prefabContainerPath(settings.GetString("rewardViewPrefabContainer", "")),
      _isExtendContentSize(settings.GetBool("isExtendContentSize", false)),
      _extendContentMargin(settings.GetFloat("extendContentMargin", 0.f)),
      _featureContext(settings.GetString("featureContext", "")),
      _unwrapSingleRewardContainer(settings.GetBool("unwrapSingleRewardContainer", false)),
      _infoViewHolderPath(settings.GetString("infoViewHolder", "")),
      _isInfoEnabled(settings.GetBool("isInfoEnabled", true)) {}

RewardViewHolder::~RewardViewHolder() = default;

void RewardViewHolder::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.Resolve<IRewardPresenterResolver>(), resolver.Resolve<IPredefinedRewardContainers>(),
              resolver.TryResolve<platform::scene::TemplateRegistry>());
    // Without a factory the holder still works, and SetupInfo hides the info part.
    SetInfoControllerFactory(resolver.TryResolve<IRewardInfoControllerFactory>());
}

void RewardViewHolder::SetInfoControllerFactory(std::shared_ptr<IAbstractFactory<IRewardInfoController>> factory) {
    _infoControllerFactory = std::move(factory);
}

// An empty path means no info part, unlike the default view's path, where empty means the own
// node.
RewardInfoViewHolder* RewardViewHolder::infoViewHolder() const {
    platform::scene::Node* n = _infoViewHolderPath.empty() ? nullptr : node().Find(_infoViewHolderPath);
    return n ? n->GetComponent<RewardInfoViewHolder>() : nullptr;
}

void RewardViewHolder::Construct(std::shared_ptr<IRewardPresenterResolver> presenterResolver,
                                 std::shared_ptr<IPredefinedRewardContainers> predefinedRewardContainers,
                                 std::shared_ptr<platform::scene::TemplateRegistry> templates) {
    _presenterResolver = std::move(presenterResolver);
    _predefinedRewardContainers = std::move(predefinedRewardContainers);
    _templates = std::move(templates);
}

RewardView* RewardViewHolder::defaultRewardView() {
    auto* n = _defaultRewardViewPath.empty() ? &node() : node().Find(_defaultRewardViewPath);
    return n ? n->GetComponent<RewardView>() : nullptr;
}

platform::scene::Node* RewardViewHolder::PrefabContainer() {
    return _prefabContainerPath.empty() ? nullptr : node().Find(_prefabContainerPath);
}

void RewardViewHolder::Setup(const RewardData& data) {
    RewardData reward = data;
    // A container is replaced only if it holds exactly one reward: a chest with one coin reward
    // shows the coins, a chest with three stays a chest.
    if (_unwrapSingleRewardContainer && _predefinedRewardContainers &&
        _predefinedRewardContainers->IsPredefinedContainer(data)) {
        std::vector<RewardData> inner;
        if (_predefinedRewardContainers->TryGetRewardsFromContainer(data, inner) && inner.size() == 1)
            reward = inner.front();
    }
    // The swapped reward is used from here on, so the base, the picture and the info all speak of
    // the same one.
    InnerView::Setup(reward);
    SetupRewardView(reward);
    // Comes last because it reads the presenter that SetupRewardView has just resolved.
    SetupInfo(reward);
}

void RewardViewHolder::SetupRewardView(const RewardData& reward) {
    if (!_presenterResolver) {
        platform::Log::Error("[RewardViewHolder] {} has no presenter resolver; it was not constructed", node().path());
        return;
    }
    // An empty context is passed as none; as a string it would make RewardPresenterResolver try
    // keys such as "apple_".
    _presenter = _presenterResolver->Resolve(reward, _featureContext.empty() ? std::nullopt
                                                                             : std::optional<std::string>(_featureContext));
    if (!_presenter) {
        platform::Log::Error("[RewardViewHolder] no presenter for {}", reward.ToString());
        return;
    }
    if (_presenter->hasCustomPrefab()) {
        SetupCustomView(reward);
        return;
    }
    // A custom view from an earlier reward is not destroyed here, only hidden with its container.
    if (auto* container = PrefabContainer()) container->SetActive(false);
    auto* view = defaultRewardView();
    if (!view) {
        platform::Log::Error("[RewardViewHolder] {} has no default reward view", node().path());
        return;
    }
    // Needed when the previous reward had a custom view, which switched this one off.
    view->node().SetActive(true);
    _presenter->SetupView(*view, reward, _isShowOneAmount, _isExtendContentSize, _extendContentMargin);
}

// The info part is shown only when info is enabled, the presenter names a type other than "none"
// and the factory yields a controller. Otherwise its node is hidden, so a reused cell does not
// offer the last reward's info.
void RewardViewHolder::SetupInfo(const RewardData& reward) {
    RewardInfoViewHolder* info = infoViewHolder();
    if (!info) return;
    std::shared_ptr<IRewardInfoController> controller;
    const bool hasInfoType = _presenter && !_presenter->infoType().empty() && _presenter->infoType() != "none";
    if (_isInfoEnabled && hasInfoType && _infoControllerFactory)
        controller = _infoControllerFactory->Create(_presenter->infoType());
    if (!controller) {
        info->node().SetActive(false);
        return;
    }
    info->Setup(RewardInfoViewHolderData{reward, _presenter, std::move(controller)});
}

// Swaps the default view for the custom one. The failure paths below leave the default view
// hidden, so the cell then stays without a picture.
void RewardViewHolder::SetupCustomView(const RewardData& reward) {
    if (auto* view = defaultRewardView()) view->node().SetActive(false);
    auto* container = PrefabContainer();
    if (container) container->SetActive(true);
    // An instance is reused only for the very same presenter. RewardPresenterResolver makes a new
    // one at each call, so with it a further set-up builds the view anew.
    if (_customViewInstance && _presenterUsedToCreateCustomInstance == _presenter) {
        _customViewInstance->Setup(reward, _presenter);
        return;
    }
    // The old instance goes before the checks below, so a failed set-up cannot leave the previous
    // reward's view in the container.
    DestroyCustomView();
    const std::string& prefab = _presenter->GetCustomPrefab();
    if (prefab.empty()) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("Presenter {} has null prefab override. Check reward type {} and context {}",
                        static_cast<const void*>(_presenter.get()), reward.type(), _featureContext));
        return;
    }
    if (!_templates || !container) {
        platform::Log::Error("[RewardViewHolder] {} cannot make the custom view {}: no templates or no container",
                             node().path(), prefab);
        return;
    }
    auto* made = _templates->Instantiate(prefab, *container);
    if (!made) return;
    _customViewInstance = made->GetComponent<ICustomRewardView>();
    if (!_customViewInstance) {
        platform::Log::Error("[RewardViewHolder] template {} has no custom reward view on its root", prefab);
        // The template was already placed in the container, so without this the unusable copy
        // would stay there.
        platform::scene::Object::Destroy(made);
        return;
    }
    // Keeping the presenter alive also means a new one cannot get the same address and pass for it
    // in the comparison above.
    _presenterUsedToCreateCustomInstance = _presenter;
    _customViewInstance->Setup(reward, _presenter);
}

// Destroys the whole node of the custom view. Both fields are cleared together, so the reuse check
// cannot match a view that is gone; with no instance this does no harm.
void RewardViewHolder::DestroyCustomView() {
    if (_customViewInstance) platform::scene::Object::Destroy(&_customViewInstance->gameObject());
    _customViewInstance = nullptr;
    _presenterUsedToCreateCustomInstance.reset();
}

} // namespace Orchardy::Scripts::Rewards
