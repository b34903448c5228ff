#pragma once
#include "rewards/records/RewardData.h"
#include "rewards/service/IAbstractFactory.h"
#include "ui/views/InnerView.h"

#include <memory>
#include <string>

namespace platform::scene { class ComponentSettings; class Node; class TemplateRegistry; }

namespace Orchardy::Scripts::Rewards {

class ICustomRewardView;
class IPredefinedRewardContainers;
class IRewardInfoController;
class RewardInfoViewHolder;
class IRewardPresenter;
class IRewardPresenterResolver;
class RewardView;

// Placed wherever a reward is shown: asks the reward's presenter how to draw
// it and fills the standard view, or makes the entry's own view template.
// Settings: "defaultRewardView" (path of the RewardView), "rewardViewPrefabContainer"
// (path of the custom view's parent), "isExtendContentSize", "extendContentMargin",
// "isShowOneAmount" (true), "featureContext", "unwrapSingleRewardContainer",
// "infoViewHolder" (path of the RewardInfoViewHolder; empty: no info button),
// "isInfoEnabled" (true). The info button shows when the presenter's entry
// names an info type that the info controller factory makes; it is hidden
// otherwise.
class RewardViewHolder : public Core::InnerView<RewardData> {
public:
    explicit RewardViewHolder(platform::scene::ComponentSettings& settings);
    ~RewardViewHolder() override;

    void Construct(di::Resolver& resolver) override;
    // For holders made outside a container (tools, tests).
    void Construct(std::shared_ptr<IRewardPresenterResolver> presenterResolver,
                   std::shared_ptr<IPredefinedRewardContainers> predefinedRewardContainers,
                   std::shared_ptr<platform::scene::TemplateRegistry> templates);
    // Info controllers by key; without a factory every info button hides.
    void SetInfoControllerFactory(std::shared_ptr<IAbstractFactory<IRewardInfoController>> factory);

    void Setup(const RewardData& data) override;

    bool unwrapSingleRewardContainer() const { return _unwrapSingleRewardContainer; }
    void setUnwrapSingleRewardContainer(bool unwrap) { _unwrapSingleRewardContainer = unwrap; }

    bool isInfoEnabled() const { return _isInfoEnabled; }
    void setIsInfoEnabled(bool enabled) { _isInfoEnabled = enabled; }
    RewardInfoViewHolder* infoViewHolder() const;

    RewardView* defaultRewardView();
    ICustomRewardView* customViewInstance() const { return _customViewInstance; }
    const std::shared_ptr<IRewardPresenter>& presenter() const { return _presenter; }

protected:
    bool _isShowOneAmount = true;

private:
    void SetupRewardView(const RewardData& reward);
    void SetupCustomView(const RewardData& reward);
    void SetupInfo(const RewardData& reward);
    platform::scene::Node* PrefabContainer();
    void DestroyCustomView();

    std::string _defaultRewardViewPath, _prefabContainerPath;
    bool _isExtendContentSize = false;
    float _extendContentMargin = 0.f;
    std::string _featureContext;
    bool _unwrapSingleRewardContainer = false;
    std::string _infoViewHolderPath;
    bool _isInfoEnabled = true;

    std::shared_ptr<IRewardPresenterResolver> _presenterResolver;
    std::shared_ptr<IPredefinedRewardContainers> _predefinedRewardContainers;
    std::shared_ptr<platform::scene::TemplateRegistry> _templates;
    std::shared_ptr<IAbstractFactory<IRewardInfoController>> _infoControllerFactory;
    std::shared_ptr<IRewardPresenter> _presenter;
    ICustomRewardView* _customViewInstance = nullptr;
    std::shared_ptr<IRewardPresenter> _presenterUsedToCreateCustomInstance;
};

} // namespace Orchardy::Scripts::Rewards
