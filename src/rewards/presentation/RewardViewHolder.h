#pragma once
#include "rewards/records/RewardData.h"
#include "ui/views/InnerView.h"

#include <memory>
#include <string>

namespace platform::scene { class ComponentSettings; class Node; class TemplateRegistry; }

namespace Orchardy::Scripts::Rewards {

class ICustomRewardView;
class IPredefinedRewardContainers;
class IRewardPresenter;
class IRewardPresenterResolver;
class RewardView;

// Placed wherever a reward is shown: asks the reward's presenter how to draw
// it and fills the standard view, or makes the entry's own view template.
// Settings: "defaultRewardView" (path of the RewardView), "rewardViewPrefabContainer"
// (path of the custom view's parent), "isExtendContentSize", "extendContentMargin",
// "isShowOneAmount" (true), "featureContext", "unwrapSingleRewardContainer".
class RewardViewHolder : public Core::InnerView<RewardData> {
public:
    explicit RewardViewHolder(platform::scene::ComponentSettings& settings);
    ~RewardViewHolder() override;

    void Construct(di::Resolver& resolver) override;
    // For holders made outside a container (tools, tests).
    void Construct(std::shared_ptr<IRewardPresenterResolver> presenterResolver,
                   std::shared_ptr<IPredefinedRewardContainers> predefinedRewardContainers,
                   std::shared_ptr<platform::scene::TemplateRegistry> templates);

    void Setup(const RewardData& data) override;

    bool unwrapSingleRewardContainer() const { return _unwrapSingleRewardContainer; }
    void setUnwrapSingleRewardContainer(bool unwrap) { _unwrapSingleRewardContainer = unwrap; }

    RewardView* defaultRewardView();
    ICustomRewardView* customViewInstance() const { return _customViewInstance; }
    const std::shared_ptr<IRewardPresenter>& presenter() const { return _presenter; }

protected:
    bool _isShowOneAmount = true;

private:
    void SetupCustomView(const RewardData& reward);
    platform::scene::Node* PrefabContainer();
    void DestroyCustomView();

    std::string _defaultRewardViewPath, _prefabContainerPath;
    bool _isExtendContentSize = false;
    float _extendContentMargin = 0.f;
    std::string _featureContext;
    bool _unwrapSingleRewardContainer = false;

    std::shared_ptr<IRewardPresenterResolver> _presenterResolver;
    std::shared_ptr<IPredefinedRewardContainers> _predefinedRewardContainers;
    std::shared_ptr<platform::scene::TemplateRegistry> _templates;
    std::shared_ptr<IRewardPresenter> _presenter;
    ICustomRewardView* _customViewInstance = nullptr;
    std::shared_ptr<IRewardPresenter> _presenterUsedToCreateCustomInstance;
};

} // namespace Orchardy::Scripts::Rewards
